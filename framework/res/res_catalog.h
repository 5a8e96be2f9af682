#pragma once
// The manifest's items by AssetName and its set of per-language names. Keys are views
// into the manifest, which the resource manager keeps for the whole run, so lookups by a
// string_view allocate nothing. An item whose AssetName or AtlasAssetName would leave its
// folder (absolute, "..", backslashes), and such a per-language name, is refused with a
// warning and treated as absent. The first of two items with one name wins.

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "framework/res/res_manifest.h"

namespace Framework {

class ResCatalog {
 public:
  // Replaces the lookups with those of `manifest`, which must outlive them.
  void Build(const ResManifest& manifest);
  void Clear();

  const ResManifest::Item* Find(std::string_view assetName) const;
  bool IsLocalized(std::string_view assetName) const;
  std::size_t Size() const { return mItems.size(); }

 private:
  std::unordered_map<std::string_view, const ResManifest::Item*> mItems;
  std::unordered_set<std::string_view> mLocalized;
};

}  // namespace Framework
