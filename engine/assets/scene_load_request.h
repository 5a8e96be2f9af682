#pragma once
// The asynchronous opening of a scene from a loaded bundle (SceneLoader::LoadSceneAsync).

#include <memory>
#include <string>

#include "engine/assets/async_request.h"
#include "engine/scene/scene.h"

namespace Engine {

class SceneLoadRequest final : public AsyncRequest {
  ENGINE_OBJECT(SceneLoadRequest)

 public:
  SceneLoadRequest() = default;

  const std::string& GetSceneName() const { return mSceneName; }
  // The opened scene once done; null while running and after a failure.
  const std::shared_ptr<Scene>& GetScene() const { return mScene; }

 private:
  friend class SceneLoader;

  void Finish(std::shared_ptr<Scene> scene, std::string error);

  std::string mSceneName;
  std::shared_ptr<Scene> mScene;
};

}  // namespace Engine
