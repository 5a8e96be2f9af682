/*
 * Joins the asset catalog, the bundle graph and the rules into the manifest's JSON text. Assets
 * and sprites are gathered in one map, whose order by name becomes the order of the items.
 */
#include "tools/packlib/manifest.h"

#include <map>

#include "tools/packlib/json_text.h"

namespace Pack {
namespace {

// `bundle` points at a name owned elsewhere, so an Item must not outlive it. The atlas and sprite
// stay empty for a plain asset.
struct Item {
  const std::string* bundle;
  std::string atlas;
  std::string sprite;
};

Json ItemJson(const std::string& name, const Item& item, const Json& dependencies) {
  return Json{{"AssetName", name},
              {"AssetBundleName", *item.bundle},
              {"AtlasAssetName", item.atlas},
              {"SpriteName", item.sprite},
              {"Dependencies", dependencies}};
}

}  // namespace

std::string Manifest::Write(const AssetCatalog& catalog, const BundleGraph& graph,
                            const BundleRules& rules, const std::vector<std::string>& localized) {
  std::map<std::string, Item> items;
  for (const auto& [name, asset] : catalog.Assets())
    items.emplace(name, Item{&asset.bundle, {}, {}});
  for (const auto& [name, sprite] : catalog.Sprites()) {
    // A sprite is found in its atlas's bundle, and at() throws if the atlas is not an asset of the
    // catalog. emplace does not overwrite, so an asset of the same name would keep its item.
    items.emplace(name,
                  Item{&catalog.Assets().at(sprite.atlas).bundle, sprite.atlas, sprite.sprite});
  }
  // Worked out once per bundle, as all items of a bundle share the same dependencies.
  std::map<std::string, Json> dependencies;
  for (const std::string& bundle : catalog.BundleNames()) {
    dependencies.emplace(bundle, Json(graph.DependenciesOf(bundle)));
  }
  Json list = Json::array();
  for (const auto& [name, item] : items) {
    list.push_back(ItemJson(name, item, dependencies.at(*item.bundle)));
  }
  Json languages = Json::array();
  for (const Language& language : rules.Languages()) languages.push_back(language.value);
  return JsonText::Write(Json{{"$type", "Framework.ResManifest"},
                              {"Items", std::move(list)},
                              {"SupportLanguages", std::move(languages)},
                              {"LocalizedAssets", Json(localized)}});
}

}  // namespace Pack
