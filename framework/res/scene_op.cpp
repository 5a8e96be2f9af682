#include "framework/res/scene_op.h"

#include <filesystem>

#include "engine/assets/scene_loader.h"

ENGINE_REGISTER(Framework::SceneOp, "Framework.SceneOp", Framework, .Base<Framework::ResAsyncOp>())

namespace Framework {

std::shared_ptr<SceneOp> SceneOp::Create(std::string hashId) {
  auto op = std::make_shared<SceneOp>(std::move(hashId));
  op->Init();
  return op;
}

void SceneOp::SetArgs(std::string_view sceneName, Engine::SceneOpenMode loadMode) {
  mSceneName = std::filesystem::path(sceneName).stem().string();
  mLoadParams = loadMode;
}

float SceneOp::Progress() const {
  return mOperation ? mOperation->Progress() : 0.0f;
}

// The scene is looked up by the full name it is cached under, language folder included, so that
// scenes of one file name in different folders or languages are never mixed up.
bool SceneOp::OnExecute() {
  mOperation = Engine::SceneLoader::LoadSceneAsync(HashId(), mLoadParams);
  mOperation->AddCompleted(CompletionOf(&SceneOp::OnRequestCompleted));
  return true;
}

void SceneOp::OnRequestCompleted(Engine::AsyncRequest& request) {
  mOperation.reset();
  Complete(nullptr, request.Succeeded());
}

void SceneOp::OnDestroy() {
  if (mOperation) {
    mOperation->RemoveCompleted(CompletionOf(&SceneOp::OnRequestCompleted));
    mOperation.reset();
  }
  ResAsyncOp::OnDestroy();
}

}  // namespace Framework
