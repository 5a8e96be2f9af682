/*
 * Carries a bundle from its path to the operation's result. OnExecute starts the opening, and
 * OnRequestCompleted takes the bundle from the request and ends the operation. mRequestOperation
 * is set only while the opening is pending, so Progress and OnDestroy use it to tell that stage
 * from the others.
 */
#include "framework/res/asset_bundle_op.h"

#include "engine/assets/asset_bundle.h"
#include "engine/core/console.h"
#include "framework/res/detail/res_bundle_source.h"

ENGINE_REGISTER(Framework::AssetBundleOp, "Framework.AssetBundleOp", Framework,
                .Base<Framework::ResAsyncOp>())

namespace Framework {

std::shared_ptr<AssetBundleOp> AssetBundleOp::Create(std::string hashId) {
  auto op = std::make_shared<AssetBundleOp>(std::move(hashId));
  op->Init();
  return op;
}

float AssetBundleOp::Progress() const {
  return mRequestOperation ? mRequestOperation->Progress() : 0.0f;
}

bool AssetBundleOp::OnExecute() {
  if (mResPath.empty()) {
    Engine::Console::LogError("no file list names the bundle \"" + HashId() + "\"");
    return false;
  }
  mRequestOperation = ResBundleSource::OpenAsync(mResPath);
  if (!mRequestOperation) return false;
  mRequestOperation->AddCompleted(CompletionOf(&AssetBundleOp::OnRequestCompleted));
  return true;
}

void AssetBundleOp::OnRequestCompleted(Engine::AsyncRequest& request) {
  mAssetBundle = static_cast<Engine::AssetBundleCreateRequest&>(request).GetAssetBundle();
  // With the request dropped, Progress falls back to 0 and OnDestroy has only the bundle to
  // unload.
  mRequestOperation.reset();
  Complete(Engine::Value(mAssetBundle), mAssetBundle != nullptr);
}

void AssetBundleOp::OnDestroy() {
  if (mAssetBundle) {
    mAssetBundle->Unload(true);
    mAssetBundle.reset();
  }
  if (mRequestOperation) {
    // Only a caller releasing more often than it acquired gets here: the bundle that is still
    // being opened has no owner any more, so it is closed as soon as it opens.
    mRequestOperation->RemoveCompleted(CompletionOf(&AssetBundleOp::OnRequestCompleted));
    // The callback captures nothing, so it can run after this operation is gone; the bundle comes
    // from the request itself.
    mRequestOperation->AddCompleted([](Engine::AsyncRequest& request) {
      const auto& open = static_cast<Engine::AssetBundleCreateRequest&>(request).GetAssetBundle();
      if (open) open->Unload(true);
    });
    mRequestOperation.reset();
  }
  ResAsyncOp::OnDestroy();
}

}  // namespace Framework
