/*
 * Exposes PrefabInstance to scripts, with its validity, game object and transform registered
 * through getters alone and Release and Destroy as separate calls without arguments.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/res/prefab_instance.h"

namespace Framework::HostBindings {

void BindPrefabInstance(Bindings& bindings) {
  bindings.Class<PrefabInstance>()
      .Property("Valid", &PrefabInstance::Valid)
      .Property("GameObject", &PrefabInstance::GameObject)
      .Property("Transform", &PrefabInstance::Transform)
      .Method("Release", &PrefabInstance::Release)
      .Method("Destroy", &PrefabInstance::Destroy);
}

}  // namespace Framework::HostBindings
