#pragma once
// Where resources live. A bundle is read from the app's read-only asset folder unless the file
// lists say a newer copy was downloaded into the version folder of this build:
//
//   <read-only>/res/<FilePath>                      shipped bundles, res/res_list.txt
//   <writable>/assets/v<BuiltInVersionCode>/        res_list.txt, version.txt after an update
//   <writable>/assets/v<BuiltInVersionCode>/res/<FilePath>   downloaded bundles
//
// The version folder is named after the code of the version file that shipped with the app, so
// a new build never sees the downloads of an earlier one. The application root sets that code
// and the update address; paths need a current Engine::Application.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/type_builder.h"
#include "framework/res/res_type.h"

namespace Framework {

class ResHelper {
  ENGINE_TYPE(ResHelper)

 public:
  ResHelper() = delete;

  // The full path of bundle `resName` in the folder it is to be loaded from; none when no file
  // list knows it.
  static std::optional<std::string> GetResPath(const std::string& resName);
  // The read-only asset folder, as web requests read it.
  static std::string GetShippedAssetsPath();
  // The writable data folder followed by "/assets".
  static std::string PersistentDataAssetRootPath();
  // <root>/v<code>/<subPath>; creates the version folder when it is missing.
  static std::string GetPersistentDataAssetPath(std::string_view subPath);
  // GetPersistentDataAssetPath of "res/" + resPath.
  static std::string GetPersistentDataResPath(std::string_view resPath);
  // The update address of the current version answer, "/", subPath.
  static std::string GetRemoteAssetUrl(std::string_view subPath);

  // The suffix a type adds ("prefab"); empty for None, Num and values outside the table.
  static std::string_view GetResTypeName(ResType t);
  // assetName + "." + suffix, or assetName when the type has no suffix.
  static std::string GetResName(std::string_view assetName, ResType t);

  // The version code of the version file that shipped with the app; names the version folder.
  static std::int32_t BuiltInVersionCode();
  static void SetBuiltInVersionCode(std::int32_t code);
  // The version answer's "update_url"; empty until an answer arrived. AppEntry::SetVersionInfo
  // keeps it.
  static const std::string& UpdateUrl();
  static void SetUpdateUrl(std::string url);
};

}  // namespace Framework
