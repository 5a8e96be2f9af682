/*
 * Stores the loaded asset before completing the request, so callbacks that Complete runs can
 * already read it.
 */
#include "engine/assets/asset_bundle_request.h"

ENGINE_REGISTER(Engine::AssetBundleRequest, "Engine.AssetBundleRequest", Engine,
                .Base<Engine::AsyncRequest>())

namespace Engine {

void AssetBundleRequest::Finish(std::shared_ptr<Asset> asset, std::string error) {
  mAsset = std::move(asset);
  Complete(std::move(error));
}

}  // namespace Engine
