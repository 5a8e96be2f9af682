/*
 * Loads one asset from a bundle that a dependency has already opened. OnExecute takes the bundle
 * from that dependency's result and starts a request; the request's callback stores the asset and
 * completes the operation. OnDestroy undoes whichever stage was reached, since mRequestOperation
 * is set only while a request is pending.
 */
#include "framework/res/asset_bundle_asset_op.h"

#include "engine/assets/asset_bundle.h"
#include "engine/core/console.h"

ENGINE_REGISTER(Framework::AssetBundleAssetOp, "Framework.AssetBundleAssetOp", Framework,
                .Base<Framework::ResAsyncOp>())

namespace Framework {

std::shared_ptr<AssetBundleAssetOp> AssetBundleAssetOp::Create(std::string hashId) {
  auto op = std::make_shared<AssetBundleAssetOp>(std::move(hashId));
  op->Init();
  return op;
}

float AssetBundleAssetOp::Progress() const {
  return mRequestOperation ? mRequestOperation->Progress() : 0.0f;
}

bool AssetBundleAssetOp::OnExecute() {
  const auto& dependencies = Dependencies();
  // With no dependency or with two, the bundle stays null and front() is not called, so the check
  // below refuses both cases.
  const auto bundle = dependencies.size() == 1
                          ? dependencies.front().Result().AsObjectOf<Engine::AssetBundle>()
                          : nullptr;
  if (mAssetName.empty() || !bundle) {
    Engine::Console::LogError("cannot load the asset \"" + mAssetName +
                              "\": it needs exactly one open bundle to load from");
    return false;
  }
  mRequestOperation = bundle->LoadAssetAsync(mAssetName);
  mRequestOperation->AddCompleted(CompletionOf(&AssetBundleAssetOp::OnRequestCompleted));
  return true;
}

void AssetBundleAssetOp::OnRequestCompleted(Engine::AsyncRequest& request) {
  mAsset = static_cast<Engine::AssetBundleRequest&>(request).GetAsset();
  // Cleared before Complete, so that if completing leads to OnDestroy, it finds an asset to unload
  // and no request to detach from.
  mRequestOperation.reset();
  Complete(Engine::Value(mAsset), mAsset != nullptr);
}

void AssetBundleAssetOp::OnDestroy() {
  if (mAsset) {
    if (const auto bundle = mAsset->GetBundle()) bundle->UnloadAsset(mAsset);
    mAsset.reset();
  }
  if (mRequestOperation) {
    // Detached first, so that a load finishing later does not call into a destroyed operation.
    mRequestOperation->RemoveCompleted(CompletionOf(&AssetBundleAssetOp::OnRequestCompleted));
    mRequestOperation.reset();
  }
  ResAsyncOp::OnDestroy();
}

}  // namespace Framework
