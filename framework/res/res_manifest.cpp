/*
 * Registers the manifest as a record type and binds its stored keys to members, the nested items
 * through their own field list.
 */
#include "framework/res/res_manifest.h"

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Framework::ResManifest, "Framework.ResManifest", Framework,
                .Base<Engine::RecordAsset>())
ENGINE_FIELDS(Framework::ResManifest)

namespace Framework {

// The strings are the keys in the stored manifest, so a member can be renamed freely but a string
// only together with the data.
void ResManifest::Item::Fields(Engine::RecordFields<Item>& fields) {
  fields.Field("AssetName", &Item::AssetName)
      .Field("AssetBundleName", &Item::AssetBundleName)
      .Field("AtlasAssetName", &Item::AtlasAssetName)
      .Field("SpriteName", &Item::SpriteName)
      .Field("Dependencies", &Item::Dependencies);
}

void ResManifest::Fields(Engine::RecordFields<ResManifest>& fields) {
  fields.Field("Items", &ResManifest::Items)
      .Field("SupportLanguages", &ResManifest::SupportLanguages)
      .Field("LocalizedAssets", &ResManifest::LocalizedAssets);
}

}  // namespace Framework
