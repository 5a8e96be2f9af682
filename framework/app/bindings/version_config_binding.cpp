#include "framework/app/bindings/app_binding_list.h"
#include "framework/app/version_config.h"

namespace Framework::AppBindings {

// Read-only: the update flow alone changes the effective version.
void BindVersionConfig(Bindings& bindings) {
  bindings.Class<VersionConfig>()
      .Property("VersionName", [](const VersionConfig& self) { return self.VersionName; })
      .Property("VersionCode", [](const VersionConfig& self) { return self.VersionCode; })
      .Property("FullVersion", &VersionConfig::FullVersion);
}

}  // namespace Framework::AppBindings
