#pragma once
// Internal: resolves the references that field readers collect. Assets are looked up by full
// resource name in the bundle the referring asset came from, then in the other open bundles in
// opening order; objects by their path from the root of the tree being built. What cannot be
// resolved is logged as a warning and leaves its field as it was. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/pending_reference.h"

namespace Engine {

class AssetBundle;
class SceneObject;

class AssetResolver {
 public:
  // `origin` may be null (or closed) when the referring asset's bundle is gone.
  explicit AssetResolver(std::shared_ptr<AssetBundle> origin) : mOrigin(std::move(origin)) {}

  // Null when no open bundle holds the name or it fails to load.
  std::shared_ptr<Asset> Find(const std::string& assetName) const;
  // `root` is the tree that object paths start from; null where there is none.
  void Resolve(const std::vector<PendingReference>& references, SceneObject* root) const;

 private:
  std::shared_ptr<Object> Lookup(const PendingReference& reference, SceneObject* root) const;

  std::shared_ptr<AssetBundle> mOrigin;
};

}  // namespace Engine
