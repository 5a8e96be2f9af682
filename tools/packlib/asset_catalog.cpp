/*
 * Holds a package's assets by resource name and adds to what is known of them in stages. The
 * constructor settles names and bundles, Inspect decodes the bytes, and AddPackedSprites derives
 * sprite names from the decoded atlases, so it has to follow Inspect. LocalizedNames looks at
 * those sprites and comes after both. A bad asset adds a problem and the work goes on with the
 * next one. Both maps are sorted, so names are visited in a stable order.
 */
#include "tools/packlib/asset_catalog.h"

#include <algorithm>

#include "tools/packlib/parallel_jobs.h"

namespace Pack {
namespace {

constexpr std::string_view kManifestAsset = "res_manifest.sco";

// Keeps the slash so that a name can be appended directly: "ui/icons.atlas" gives "ui/", and a
// name without a folder gives an empty string.
std::string FolderOf(std::string_view name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
  return text;
}

// "i18n/<code>/<rest>" gives <rest> when <code> is a supported language.
std::optional<std::string> WithoutLanguage(const std::string& name, const BundleRules& rules) {
  for (const Language& language : rules.Languages()) {
    // The closing slash keeps the code "en" from matching a folder such as "i18n/en-us/".
    std::string prefix = "i18n/" + language.code + "/";
    if (name.starts_with(prefix)) return name.substr(prefix.size());
  }
  return std::nullopt;
}

}  // namespace

AssetCatalog::AssetCatalog(std::vector<SourceFile> assets, const BundleRules& rules,
                           ProblemList& problems) {
  for (SourceFile& source : assets) {
    if (source.name == kManifestAsset) {
      problems.Add(source.file, "\"res_manifest.sco\" is the name of the package's manifest");
      continue;
    }
    // The first asset of a name stays in the catalog; later ones are reported and dropped.
    if (mAssets.contains(source.name)) {
      problems.Add(source.file, "a second asset named \"" + source.name + "\"");
      continue;
    }
    std::vector<std::string> bundles = rules.BundlesFor(source.name);
    if (bundles.size() != 1) {
      problems.Add(source.file, bundles.empty() ? "no bundle rule takes this asset"
                                                : "taken by several bundles: " + Joined(bundles));
      continue;
    }
    // The key is copied out first, because the arguments of emplace are evaluated in no fixed
    // order and one of them moves from source.
    std::string name = source.name;
    mAssets.emplace(std::move(name), CatalogAsset{std::move(source), bundles.front(), {}});
  }
}

void AssetCatalog::Inspect(ProblemList& problems) {
  struct Outcome {
    std::optional<InspectedAsset> asset;
    ProblemList problems;
  };
  std::vector<CatalogAsset*> assets;
  // The jobs need access by index, which a map lacks. The pointers stay valid because the map
  // gains and loses nothing during the run.
  for (auto& [name, asset] : mAssets) assets.push_back(&asset);
  ParallelJobs::Run<Outcome>(
      assets.size(),
      [&assets](std::size_t i) {
        const SourceFile& source = assets[i]->source;
        // Each job fills an outcome and a problem list of its own; the shared list is touched only
        // by the second function.
        Outcome outcome;
        outcome.asset = AssetInspector::Inspect(source.name, source.file, assets[i]->bundle,
                                                source.bytes, outcome.problems);
        return outcome;
      },
      [&](std::size_t i, Outcome& outcome) {
        // Stays empty for a refused asset, which the later stages test before they use it.
        assets[i]->inspected = std::move(outcome.asset);
        problems.Append(outcome.problems);
      });
}

void AssetCatalog::CollectWarnings(ProblemList& warnings) const {
  for (const auto& [name, asset] : mAssets) {
    // Skips refused assets, and also scenes, which are inspected but have no decoded asset.
    if (!asset.inspected || !asset.inspected->decoded.asset) continue;
    for (const std::string& line : asset.inspected->decoded.asset->AuthoringWarnings()) {
      warnings.Add(asset.source.file, line);
    }
  }
}

void AssetCatalog::AddPackedSprites(ProblemList& problems) {
  for (const auto& [name, asset] : mAssets) {
    if (!asset.inspected) continue;
    for (const std::string& sprite : asset.inspected->sprites) {
      std::string spriteName = FolderOf(name) + sprite + ".sp";
      // Sprites share one set of names with the assets. Two atlases in the same folder therefore
      // cannot both hold "coin"; the atlas that sorts first keeps the name.
      if (mAssets.contains(spriteName) || mSprites.contains(spriteName)) {
        problems.Add(asset.source.file, "the sprite \"" + sprite + "\" would be listed as \"" +
                                            spriteName + "\", a name already taken");
        continue;
      }
      mSprites.emplace(std::move(spriteName), PackedSprite{name, sprite});
    }
  }
}

std::vector<std::string> AssetCatalog::LocalizedNames(const BundleRules& rules,
                                                      const std::string& folder,
                                                      ProblemList& problems) const {
  std::set<std::string> names(rules.LocalizedAssets().begin(), rules.LocalizedAssets().end());
  for (const auto& [name, sprite] : mSprites) {
    std::optional<std::string> atlas = WithoutLanguage(sprite.atlas, rules);
    // With "ui/icons.atlas" declared per-language, the sprite "coin" of "i18n/en/ui/icons.atlas"
    // adds "ui/coin.sp". The second call has a value because a sprite's name starts with its
    // atlas's folder, language prefix included.
    if (atlas && names.contains(*atlas)) names.insert(*WithoutLanguage(name, rules));
  }
  for (const std::string& name : names) {
    for (const Language& language : rules.Languages()) {
      std::string full = "i18n/" + language.code + "/" + name;
      // A per-language name may be an asset or a packed sprite, so a sprite left out of one
      // language's atlas is reported as well.
      if (mAssets.contains(full) || mSprites.contains(full)) continue;
      problems.Add(folder + "/" + full, "missing: \"" + name + "\" is per-language and \"" +
                                            language.code + "\" is a supported language");
    }
  }
  return {names.begin(), names.end()};
}

std::vector<std::string> AssetCatalog::BundleNames() const {
  std::set<std::string> names;
  for (const auto& [name, asset] : mAssets) names.insert(asset.bundle);
  return {names.begin(), names.end()};
}

}  // namespace Pack
