#pragma once
// Internal: the bundle manifest, the record asset "res_manifest.sco" of the bundle
// "res_manifest.sco.bundle": one item per asset and per packed sprite, sorted by name, each
// with every bundle its own bundle needs, directly or through others.

#include <string>
#include <vector>

#include "tools/packlib/asset_catalog.h"
#include "tools/packlib/bundle_graph.h"
#include "tools/packlib/bundle_rules.h"

namespace Pack {

class Manifest {
 public:
  static constexpr const char* kAssetName = "res_manifest.sco";
  static constexpr const char* kBundleName = "res_manifest.sco.bundle";

  static std::string Write(const AssetCatalog& catalog, const BundleGraph& graph,
                           const BundleRules& rules, const std::vector<std::string>& localized);
};

}  // namespace Pack
