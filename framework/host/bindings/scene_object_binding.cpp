/*
 * Exposes SceneObject to scripts: creating and cloning objects, reading and changing their name,
 * tag and layer, and working with their components. Activity has two read accessors and is changed
 * through SetActive. Component calls take a TypeInfo at run time, because a script cannot supply a
 * C++ template argument.
 */
#include <memory>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Engine::SceneObject;

// The two aliases differ only in the trailing const, which is part of a member function's type:
// GetComponent is cast to the const form and AddComponent to the other.
void BindSceneObject(Bindings& bindings) {
  using ComponentByType =
      std::shared_ptr<Engine::Component> (SceneObject::*)(const Engine::TypeInfo&);
  using ConstComponentByType =
      std::shared_ptr<Engine::Component> (SceneObject::*)(const Engine::TypeInfo&) const;
  bindings.Class<SceneObject>()
      .StaticMethod("New", [](std::string name) { return SceneObject::Create(std::move(name)); },
                    {"name"})
      .StaticMethod("Instantiate",
                    [](const SceneObject& original, Engine::Transform* parent) {
                      // The parent arrives as a plain pointer and is passed on unchanged.
                      return SceneObject::Instantiate(original, parent);
                    },
                    {"original", "parent"})
      .Property("name", &SceneObject::GetName, &SceneObject::SetName)
      .Property("tag", &SceneObject::GetTag, &SceneObject::SetTag)
      .Property("layer", &SceneObject::GetLayer, &SceneObject::SetLayer)
      .Property("activeSelf", &SceneObject::IsActiveSelf)
      .Property("activeInHierarchy", &SceneObject::IsActiveInHierarchy)
      .Property("transform", &SceneObject::GetTransform)
      .Method("SetActive", &SceneObject::SetActive, {"active"})
      .Method("CompareTag", &SceneObject::CompareTag, {"tag"})
      .Method("GetComponent", static_cast<ConstComponentByType>(&SceneObject::GetComponent),
              {"type"})
      .Method("AddComponent", static_cast<ComponentByType>(&SceneObject::AddComponent), {"type"})
      .Method("Destroy", &SceneObject::Destroy);
}

}  // namespace Framework::HostBindings
