#pragma once
// Internal: every asset of a package by full resource name, with the bundle that holds it, what
// the engine's decoder made of it, and the sprites packed in atlases (which the manifest lists
// as assets of their own, "ui/coin.sp" for the sprite "coin" of "ui/icons.atlas").

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/packlib/asset_inspector.h"
#include "tools/packlib/bundle_rules.h"
#include "tools/packlib/problem_list.h"
#include "tools/packlib/source_folder.h"

namespace Pack {

struct CatalogAsset {
  SourceFile source;
  std::string bundle;
  std::optional<InspectedAsset> inspected;  // set by Inspect when the engine reads it
};

struct PackedSprite {
  std::string atlas;   // full resource name of the atlas
  std::string sprite;  // its name inside the atlas
};

class AssetCatalog {
 public:
  // Places each asset in the one bundle whose rules match it; problems for an asset in no
  // bundle or in several, and for names the package keeps for itself.
  AssetCatalog(std::vector<SourceFile> assets, const BundleRules& rules, ProblemList& problems);

  // Decodes every asset; problems for those the engine would refuse.
  void Inspect(ProblemList& problems);
  // The authoring warnings of the decoded assets, by source file.
  void CollectWarnings(ProblemList& warnings) const;
  // Lists the sprites of the decoded atlases; problems for names already taken.
  void AddPackedSprites(ProblemList& problems);
  // The per-language names (declared ones and the sprites of per-language atlases), each
  // checked to exist for every supported language. `folder` is how problems name the assets
  // folder.
  std::vector<std::string> LocalizedNames(const BundleRules& rules, const std::string& folder,
                                          ProblemList& problems) const;

  const std::map<std::string, CatalogAsset>& Assets() const { return mAssets; }
  std::map<std::string, CatalogAsset>& Assets() { return mAssets; }
  const std::map<std::string, PackedSprite>& Sprites() const { return mSprites; }
  // Names of the bundles that hold at least one asset, sorted.
  std::vector<std::string> BundleNames() const;

 private:
  std::map<std::string, CatalogAsset> mAssets;
  std::map<std::string, PackedSprite> mSprites;
};

}  // namespace Pack
