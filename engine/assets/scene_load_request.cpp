/*
 * Ends a scene request, storing the scene before completing it so that whoever sees it done finds
 * the scene.
 */
#include "engine/assets/scene_load_request.h"

ENGINE_REGISTER(Engine::SceneLoadRequest, "Engine.SceneLoadRequest", Engine,
                .Base<Engine::AsyncRequest>())

namespace Engine {

void SceneLoadRequest::Finish(std::shared_ptr<Scene> scene, std::string error) {
  mScene = std::move(scene);
  Complete(std::move(error));
}

}  // namespace Engine
