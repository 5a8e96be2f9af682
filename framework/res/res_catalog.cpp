/*
 * Indexes the manifest's names once for lookup, passing each through a path check first, so that
 * Find and IsLocalized see only names that passed.
 */
#include "framework/res/res_catalog.h"

#include <string>

#include "engine/core/console.h"
#include "engine/io/relative_path.h"

namespace Framework {

namespace {

bool IsSafeName(std::string_view name) {
  if (Engine::RelativePath::Parse(name)) return true;
  Engine::Console::LogWarning("res_manifest: refused \"" + std::string(name) +
                              "\": the name leaves its folder");
  return false;
}

// An empty AtlasAssetName means the asset is not packed into an atlas, so there is no second name
// to check.
bool IsSafeItem(const ResManifest::Item& item) {
  return IsSafeName(item.AssetName) &&
         (item.AtlasAssetName.empty() || IsSafeName(item.AtlasAssetName));
}

}  // namespace

void ResCatalog::Build(const ResManifest& manifest) {
  Clear();
  mItems.reserve(manifest.Items.size());
  for (const ResManifest::Item& item : manifest.Items) {
    // The map keeps the address of the manifest's own item, so Items must not grow or be
    // reassigned while the catalog is in use.
    if (IsSafeItem(item)) mItems.emplace(item.AssetName, &item);
  }
  for (const std::string& name : manifest.LocalizedAssets) {
    if (IsSafeName(name)) mLocalized.insert(name);
  }
}

void ResCatalog::Clear() {
  mItems.clear();
  mLocalized.clear();
}

const ResManifest::Item* ResCatalog::Find(std::string_view assetName) const {
  auto found = mItems.find(assetName);
  return found == mItems.end() ? nullptr : found->second;
}

bool ResCatalog::IsLocalized(std::string_view assetName) const {
  return mLocalized.contains(assetName);
}

}  // namespace Framework
