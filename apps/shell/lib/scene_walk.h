#pragma once
// Visits every scene object the way the shell's reports list them: scene by scene, the
// persistent scene last, each root followed by its children depth first, with the object's path
// from its root ("Boot/Canvas/Alert").

#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Shell {

// `visit(const Engine::Scene&, const Engine::SceneObject&, const std::string& path)`.
template <class Visit>
void WalkObjects(const Engine::Scene& scene, const Engine::SceneObject& object,
                 const std::string& path, const Visit& visit) {
  visit(scene, object, path);
  const Engine::Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    const Engine::SceneObject& child = *transform.GetChild(i)->GetSceneObject();
    WalkObjects(scene, child, path + "/" + child.GetName(), visit);
  }
}

template <class Visit>
void WalkScenes(const Engine::SceneManager& scenes, const Visit& visit) {
  const auto walkScene = [&visit](const Engine::Scene& scene) {
    for (const std::shared_ptr<Engine::SceneObject>& root : scene.RootObjects()) {
      WalkObjects(scene, *root, root->GetName(), visit);
    }
  };
  for (const std::shared_ptr<Engine::Scene>& scene : scenes.Scenes()) walkScene(*scene);
  walkScene(scenes.PersistentScene());
}

}  // namespace Shell
