#pragma once
// The asynchronous opening of a bundle (AssetBundle::LoadFromFileAsync and friends).

#include <memory>

#include "engine/assets/async_request.h"

namespace Engine {

class AssetBundle;

class AssetBundleCreateRequest final : public AsyncRequest {
  ENGINE_OBJECT(AssetBundleCreateRequest)

 public:
  AssetBundleCreateRequest() = default;

  // The open bundle once done; null while running and after a failure.
  const std::shared_ptr<AssetBundle>& GetAssetBundle() const { return mBundle; }

 private:
  friend class AssetBundle;

  void Finish(std::shared_ptr<AssetBundle> bundle, std::string error);

  std::shared_ptr<AssetBundle> mBundle;
};

}  // namespace Engine
