#include "framework/app/bindings/app_binding_list.h"
#include "framework/host/framework_bindings.h"

namespace Framework::AppBindings {

namespace {

[[maybe_unused]] const bool kAdded = (FrameworkBindings::AddModule(&BindAppModule), true);

}  // namespace

void BindAppModule(Bindings& bindings) {
  BindAppEntry(bindings);
  BindAppConfig(bindings);
  BindAppSettings(bindings);
  BindVersionConfig(bindings);
  BindCommonAlert(bindings);
  BindPolicyAlert(bindings);
}

}  // namespace Framework::AppBindings
