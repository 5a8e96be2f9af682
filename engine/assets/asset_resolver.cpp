/*
 * Turns the pending references of a decoded asset into live objects. Resolve takes them in order,
 * Lookup finds each target, as an asset by name or an object by its path from the root, and the
 * reference's own assign stores it. One that fails is logged and skipped, so the rest are still
 * resolved.
 */
#include "engine/assets/detail/asset_resolver.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/detail/bundle_registry.h"
#include "engine/core/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

std::shared_ptr<Asset> AssetResolver::Find(const std::string& assetName) const {
  // The origin bundle wins when several hold the name. The first bundle containing it decides: if
  // its load gives null, no later bundle is tried.
  if (mOrigin && mOrigin->Contains(assetName)) return mOrigin->LoadAsset(assetName);
  for (const auto& bundle : BundleRegistry::Instance().Loaded()) {
    if (bundle != mOrigin && bundle->Contains(assetName)) return bundle->LoadAsset(assetName);
  }
  return nullptr;
}

void AssetResolver::Resolve(const std::vector<PendingReference>& references,
                            SceneObject* root) const {
  for (const PendingReference& reference : references) {
    std::shared_ptr<Object> found = Lookup(reference, root);
    // Lookup has already logged a null result, so only a target that assign refuses is reported
    // here.
    if (found && !reference.assign(found)) {
      Console::LogWarning(reference.where + ": \"" + reference.name + "\" is a " +
                          found->GetType().FullName() + ", which does not fit the field");
    }
  }
}

std::shared_ptr<Object> AssetResolver::Lookup(const PendingReference& reference,
                                              SceneObject* root) const {
  if (reference.target == PendingReference::Target::Asset) {
    std::shared_ptr<Asset> asset = Find(reference.name);
    if (!asset) {
      Console::LogWarning(reference.where + ": no open bundle gives the asset \"" + reference.name +
                          "\"");
    }
    return asset;
  }
  if (!root) {
    Console::LogWarning(reference.where + ": the object path \"" + reference.name +
                        "\" has no object tree to start from");
    return nullptr;
  }
  // An empty path means the root itself. Sharing it this way needs the root to be owned by a
  // shared_ptr already.
  if (reference.name.empty()) return root->shared_from_this();
  Transform* found = root->GetTransform().Find(reference.name);
  if (!found) {
    Console::LogWarning(reference.where + ": no object at the path \"" + reference.name + "\"");
    return nullptr;
  }
  return found->GetSceneObject()->shared_from_this();
}

}  // namespace Engine
