/*
 * Stores the opened bundle before completing the request, so callbacks that Complete runs can
 * already read it from GetAssetBundle.
 */
#include "engine/assets/asset_bundle_create_request.h"

ENGINE_REGISTER(Engine::AssetBundleCreateRequest, "Engine.AssetBundleCreateRequest", Engine,
                .Base<Engine::AsyncRequest>())

namespace Engine {

void AssetBundleCreateRequest::Finish(std::shared_ptr<AssetBundle> bundle, std::string error) {
  mBundle = std::move(bundle);
  Complete(std::move(error));
}

}  // namespace Engine
