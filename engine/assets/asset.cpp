/*
 * Looks up the open bundle behind an asset and releases the asset's content at most once.
 */
#include "engine/assets/asset.h"

#include "engine/assets/asset_bundle.h"

ENGINE_REGISTER(Engine::Asset, "Engine.Asset", Engine, .Base<Engine::Object>())

namespace Engine {

std::shared_ptr<AssetBundle> Asset::GetBundle() const {
  std::shared_ptr<AssetBundle> bundle = mBundle.lock();
  return bundle && bundle->IsLoaded() ? bundle : nullptr;
}

void Asset::Destroy() {
  if (mDestroyed) return;
  // Set before ReleaseContent, so a nested Destroy returns at once.
  mDestroyed = true;
  ReleaseContent();
}

}  // namespace Engine
