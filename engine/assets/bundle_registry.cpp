/*
 * Creates the shared registry on first use and removes bundles from it.
 */
#include "engine/assets/detail/bundle_registry.h"

#include <algorithm>

#include "engine/assets/asset_bundle.h"

namespace Engine {

BundleRegistry& BundleRegistry::Instance() {
  static BundleRegistry registry;
  return registry;
}

void BundleRegistry::Remove(const AssetBundle& bundle) {
  // Comes first because the erase may destroy `bundle`.
  Unclaim(bundle.GetPath());
  std::erase_if(mLoaded,
                [&](const std::shared_ptr<AssetBundle>& open) { return open.get() == &bundle; });
}

}  // namespace Engine
