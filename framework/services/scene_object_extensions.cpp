#include "framework/services/scene_object_extensions.h"

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Framework::SceneObjectExtensions, "Framework.SceneObjectExtensions", Framework,
                .AsStatic())

namespace Framework {

// An explicit stack instead of recursion: a deep tree from a bundle must not exhaust the call
// stack. Children are pushed last first, so that they are visited in child order.
void SceneObjectExtensions::SetLayer(Engine::SceneObject* sceneObject, int layer, bool hierarchy) {
  if (!sceneObject) return;
  if (!hierarchy) {
    sceneObject->SetLayer(layer);
    return;
  }
  std::vector<Engine::SceneObject*> pending{sceneObject};
  while (!pending.empty()) {
    Engine::SceneObject* current = pending.back();
    pending.pop_back();
    current->SetLayer(layer);
    const Engine::Transform& transform = current->GetTransform();
    for (std::size_t i = transform.ChildCount(); i-- > 0;) {
      Engine::SceneObject* child = transform.GetChild(i)->GetSceneObject();
      if (child) pending.push_back(child);
    }
  }
}

}  // namespace Framework
