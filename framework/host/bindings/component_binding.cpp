/*
 * Binds the engine's Component for the script. Only enabled is given a setter; gameObject,
 * transform and isActiveAndEnabled are bound with a getter alone, and gameObject is read through
 * GetSceneObject.
 */
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Engine::Component;

void BindComponent(Bindings& bindings) {
  bindings.Class<Component>()
      .Property("gameObject", &Component::GetSceneObject)
      .Property("transform", &Component::GetTransform)
      .Property("enabled", &Component::IsEnabled, &Component::SetEnabled)
      .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled)
      .Method("Destroy", &Component::Destroy);
}

}  // namespace Framework::HostBindings
