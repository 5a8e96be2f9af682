#include "framework/app/app_entry.h"
#include "framework/app/bindings/app_binding_list.h"

namespace Framework::AppBindings {

// The records the root loaded at start-up, nil until then; the rest of its face is bound with
// the script host (framework/host/bindings).
void BindAppEntry(Bindings& bindings) {
  bindings.Class<AppEntry>()
      .StaticProperty("AppConfig", &AppEntry::AppConfig)
      .StaticProperty("AppSettings", &AppEntry::AppSettings)
      .StaticProperty("VersionConfig", &AppEntry::VersionConfig)
      .StaticProperty("BuiltInVersionCode", &AppEntry::BuiltInVersionCode)
      .StaticMethod("IsEditor", &AppEntry::IsEditor);
}

}  // namespace Framework::AppBindings
