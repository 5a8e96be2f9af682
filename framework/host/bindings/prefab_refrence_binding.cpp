/*
 * Opens a prefab's named properties to scripts; both lookups take the type before the name, and
 * ForEachProperties takes a script function documented as receiving name and value.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/res/prefab_refrence.h"

namespace Framework::HostBindings {

void BindPrefabRefrence(Bindings& bindings) {
  bindings.Class<PrefabRefrence>()
      .Method("GetProperty", &PrefabRefrence::GetProperty, {"type", "name"})
      .Method("TryGetProperty", &PrefabRefrence::TryGetProperty, {"type", "name"})
      .Method("GetRefClassName", &PrefabRefrence::GetRefClassName)
      .Method("ForEachProperties", &PrefabRefrence::ForEachProperties, {"action(name, value)"});
}

}  // namespace Framework::HostBindings
