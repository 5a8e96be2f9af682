#include "framework/app/bindings/app_binding_list.h"
#include "framework/host/framework_bindings.h"

ENGINE_REGISTRATION(AppBindings) {
  Framework::FrameworkBindings::AddModule(&Framework::AppBindings::BindAppModule);
}

namespace Framework::AppBindings {

void BindAppModule(Bindings& bindings) {
  BindAppEntry(bindings);
  BindAppConfig(bindings);
  BindAppSettings(bindings);
  BindVersionConfig(bindings);
  BindCommonAlert(bindings);
  BindPolicyAlert(bindings);
}

}  // namespace Framework::AppBindings
