#pragma once
// The asynchronous loading of one asset from an open bundle (AssetBundle::LoadAssetAsync).

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/assets/async_request.h"

namespace Engine {

class AssetBundleRequest final : public AsyncRequest {
  ENGINE_OBJECT(AssetBundleRequest)

 public:
  AssetBundleRequest() = default;

  const std::string& GetAssetName() const { return mAssetName; }
  // The loaded asset once done; null while running and after a failure.
  const std::shared_ptr<Asset>& GetAsset() const { return mAsset; }

 private:
  friend class AssetBundle;

  void Finish(std::shared_ptr<Asset> asset, std::string error);

  std::string mAssetName;
  std::shared_ptr<Asset> mAsset;
};

}  // namespace Engine
