#pragma once
// Base of serialised data objects ("sco" entries). A record class derives from it, registers its
// type and its fields, and the loader makes a new instance of the type that the JSON names in
// "$type" and maps the other keys onto the fields:
//
//   class AppSettings : public Engine::RecordAsset {
//     ENGINE_OBJECT(AppSettings)
//    public:
//     bool IsDebug = false;
//     std::string AppId;
//     static void Fields(Engine::RecordFields<AppSettings>& f) {
//       f.Field("IsDebug", &AppSettings::IsDebug).Field("AppId", &AppSettings::AppId);
//     }
//   };
//   ENGINE_REGISTER(Framework::AppSettings, "Framework.AppSettings", Framework,
//                   .Base<Engine::RecordAsset>())
//   ENGINE_FIELDS(Framework::AppSettings)

#include "engine/assets/asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/field_registry.h"
#include "engine/assets/record_fields.h"

namespace Engine {

class RecordAsset : public Asset {
  ENGINE_OBJECT(RecordAsset)

 public:
  static DecodedAsset Decode(const AssetEntry& entry);

 protected:
  RecordAsset() = default;
};

}  // namespace Engine
