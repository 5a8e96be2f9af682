/*
 * Exposes AndroidBackManager to scripts. All entries are static, so a script calls them on the
 * class without an instance, and they forward directly to the native methods.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/input/android_back_manager.h"

namespace Framework::HostBindings {

void BindAndroidBackManager(Bindings& bindings) {
  bindings.Class<AndroidBackManager>()
      .StaticMethod("Enable", &AndroidBackManager::Enable)
      .StaticMethod("Disable", &AndroidBackManager::Disable)
      .StaticMethod("RegisterAction", &AndroidBackManager::RegisterAction, {"action"})
      .StaticMethod("UnRegisterActionForHandle", &AndroidBackManager::UnRegisterActionForHandle,
                    {"handle"})
      .StaticMethod("Clear", &AndroidBackManager::Clear);
}

}  // namespace Framework::HostBindings
