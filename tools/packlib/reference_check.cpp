/*
 * Makes two passes over the catalog. The first looks up each asset reference by name, records an
 * edge when the two assets lie in different bundles, and assigns the target into the waiting
 * field. The second runs the checks the decoders left for later, which may look at fields that the
 * first pass fills. Assets that were not inspected are skipped in both.
 */
#include "tools/packlib/reference_check.h"

#include <algorithm>

namespace Pack {
namespace {

using Engine::PendingReference;

// Why a reference that names nothing the package holds as an entry cannot resolve.
std::string Unresolved(const AssetCatalog& catalog, const std::vector<std::string>& localized,
                       const std::string& name) {
  if (auto sprite = catalog.Sprites().find(name); sprite != catalog.Sprites().end()) {
    return "\"" + name + "\" is the sprite \"" + sprite->second.sprite + "\" of the atlas \"" +
           sprite->second.atlas + "\"; a field takes a bundle entry, such as the atlas itself";
  }
  // The binary search needs `localized` in sorted order; in an unsorted list a name could be
  // missed and get the general message below.
  if (std::binary_search(localized.begin(), localized.end(), name)) {
    return "\"" + name + "\" is per-language; a field names one language's copy, " +
           "\"i18n/<code>/" + name + "\"";
  }
  return "references \"" + name + "\", which no bundle holds";
}

// The edge is added before the target is looked at, so a target that failed inspection still
// counts in the bundle order. References inside one bundle add no edge.
void Resolve(const CatalogAsset& from, const PendingReference& reference, const CatalogAsset& to,
             BundleGraph& graph, ProblemList& problems) {
  if (from.bundle != to.bundle) {
    graph.AddEdge(from.bundle, to.bundle, from.source.file,
                  from.source.name + " references \"" + reference.name + "\"");
  }
  if (!to.inspected) return;  // already reported
  const std::shared_ptr<Engine::Asset>& target = to.inspected->decoded.asset;
  if (!target) {
    problems.Add(reference.where, "\"" + reference.name + "\" is a scene, which no field takes");
  } else if (!reference.assign(target)) {
    problems.Add(reference.where, "\"" + reference.name + "\" is a " +
                                      target->GetType().FullName() +
                                      ", which the field does not take");
  }
}

void RunCheck(const CatalogAsset& asset, ProblemList& problems) {
  const std::function<void()>& check = asset.inspected->decoded.check;
  if (!check) return;
  try {
    check();
  } catch (const std::exception& error) {
    // The problem line already names the file, so the asset's own description is cut from the
    // front of the message when it is there. The view points into `error` and is used only inside
    // this handler.
    std::string_view message = error.what();
    std::string prefix = Engine::AssetEntry{asset.source.name, asset.bundle, {}}.Describe() + ": ";
    if (message.starts_with(prefix)) message.remove_prefix(prefix.size());
    problems.Add(asset.source.file, message);
  }
}

}  // namespace

void ReferenceCheck::Run(AssetCatalog& catalog, const std::vector<std::string>& localized,
                         BundleGraph& graph, ProblemList& problems) {
  for (const auto& [name, asset] : catalog.Assets()) {
    if (!asset.inspected) continue;
    for (const PendingReference& reference : asset.inspected->references) {
      if (reference.target != PendingReference::Target::Asset) continue;
      auto target = catalog.Assets().find(reference.name);
      if (target == catalog.Assets().end()) {
        problems.Add(reference.where, Unresolved(catalog, localized, reference.name));
      } else {
        Resolve(asset, reference, target->second, graph, problems);
      }
    }
  }
  // A separate loop, because a check may depend on a reference that comes later in the map's
  // order.
  for (const auto& [name, asset] : catalog.Assets()) {
    if (asset.inspected) RunCheck(asset, problems);
  }
}

}  // namespace Pack
