#pragma once
// Opens one scene from the bundle that its dependency opened, once that bundle and any
// addition assets (its sub-operations) have loaded. The result is null. Releasing the
// operation does not close the scene.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/scene_manager.h"
#include "framework/res/res_async_op.h"

namespace Engine {
class AsyncRequest;
class SceneLoadRequest;
}  // namespace Engine

namespace Framework {

class SceneOp final : public ResAsyncOp {
  ENGINE_OBJECT(SceneOp)

 public:
  static std::shared_ptr<SceneOp> Create(std::string hashId);

  explicit SceneOp(std::string hashId) : ResAsyncOp(std::move(hashId)) {}

  // Keeps the scene's bare name: "levels/town.scene" becomes "town".
  void SetArgs(std::string_view sceneName, Engine::SceneOpenMode loadMode);

  const std::string& SceneName() const { return mSceneName; }
  Engine::SceneOpenMode LoadMode() const { return mLoadParams; }

  std::string Desc() const override { return mSceneName; }
  // The scene request's progress while it runs, else 0.
  float Progress() const override;

 protected:
  void OnDestroy() override;
  bool OnExecute() override;

 private:
  void OnRequestCompleted(Engine::AsyncRequest& request);

  std::string mSceneName;
  Engine::SceneOpenMode mLoadParams = Engine::SceneOpenMode::Single;
  std::shared_ptr<Engine::SceneLoadRequest> mOperation;
};

}  // namespace Framework
