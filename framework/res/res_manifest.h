#pragma once
// The bundle manifest: which bundle holds each asset, what that bundle needs loaded first, and
// which assets exist once per language. It is the record "res_manifest.sco" of the bundle
// "res_manifest.sco.bundle" ({"$type": "Framework.ResManifest", "Items": [...], ...}).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/record_asset.h"

namespace Framework {

class ResManifest final : public Engine::RecordAsset {
  ENGINE_OBJECT(ResManifest)

 public:
  struct Item {
    // The full resource name: type suffix, and the language folder for a per-language asset.
    std::string AssetName;
    std::string AssetBundleName;
    // For a sprite packed in an atlas: the atlas's full resource name and the sprite's name in
    // it; empty otherwise.
    std::string AtlasAssetName;
    std::string SpriteName;
    // Every bundle that AssetBundleName needs, directly or through others.
    std::vector<std::string> Dependencies;

    static void Fields(Engine::RecordFields<Item>& fields);
  };

  ResManifest() = default;

  std::vector<Item> Items;
  // Language values as the localisation manager numbers them.
  std::vector<std::int32_t> SupportLanguages;
  // Full resource names, without language folder, of the per-language assets.
  std::vector<std::string> LocalizedAssets;

  static void Fields(Engine::RecordFields<ResManifest>& fields);
};

}  // namespace Framework
