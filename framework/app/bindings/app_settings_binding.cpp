#include "framework/app/app_settings.h"
#include "framework/app/bindings/app_binding_list.h"

namespace Framework::AppBindings {

// Read-only: the settings asset of the build.
void BindAppSettings(Bindings& bindings) {
  bindings.Class<AppSettings>()
      .Property("IsDebug", [](const AppSettings& self) { return self.IsDebug; })
      .Property("SkipGuide", [](const AppSettings& self) { return self.SkipGuide; })
      .Property("AppId", [](const AppSettings& self) { return self.AppId; })
      .Property("StoreRateUsURL", [](const AppSettings& self) { return self.StoreRateUsURL; });
}

}  // namespace Framework::AppBindings
