#pragma once
// Loads one asset, of whatever kind, from the bundle that its only dependency opened; the
// result is the asset. Destroying it unloads that asset.

#include <memory>
#include <string>

#include "framework/res/res_async_op.h"

namespace Engine {
class Asset;
class AssetBundleRequest;
class AsyncRequest;
}  // namespace Engine

namespace Framework {

class AssetBundleAssetOp final : public ResAsyncOp {
  ENGINE_OBJECT(AssetBundleAssetOp)

 public:
  static std::shared_ptr<AssetBundleAssetOp> Create(std::string hashId);

  explicit AssetBundleAssetOp(std::string hashId) : ResAsyncOp(std::move(hashId)) {}

  // The asset's full resource name inside the bundle.
  void SetArgs(std::string assetName) { mAssetName = std::move(assetName); }

  const std::shared_ptr<Engine::Asset>& Asset() const { return mAsset; }

  std::string Desc() const override { return mAssetName; }
  // The load request's progress while it runs, else 0.
  float Progress() const override;

 protected:
  void OnDestroy() override;
  bool OnExecute() override;

 private:
  void OnRequestCompleted(Engine::AsyncRequest& request);

  std::string mAssetName;
  std::shared_ptr<Engine::Asset> mAsset;
  std::shared_ptr<Engine::AssetBundleRequest> mRequestOperation;
};

}  // namespace Framework
