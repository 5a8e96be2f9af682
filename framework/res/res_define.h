/*
 * Compile-time constants that the resource code joins into paths, bundle names and pipeline
 * settings.
 */
#pragma once
// Fixed names of the resource layout: folders, files and well-known assets.

#include <cstdint>
#include <string_view>

#include "engine/core/type_builder.h"

namespace Framework {

class ResDefine {
  ENGINE_TYPE(ResDefine)

 public:
  ResDefine() = delete;

  static constexpr std::string_view ResFolderName = "res";
  // ResManifestBundleName below is written out rather than derived from this, so the two must be
  // changed together.
  static constexpr std::string_view ResManifestFileName = "res_manifest";
  static constexpr std::string_view AppSettingsFileName = "app_settings";
  static constexpr std::string_view AppConfigPath = "config/app_config.txt";
  static constexpr std::string_view VersionConfigPath = "version.txt";
  // The shipped copy is read with ResFolderName in front, as "res/res_list.txt"; the downloaded
  // one is read under this name alone.
  static constexpr std::string_view ResFileListFilePath = "res_list.txt";
  static constexpr std::string_view StringTableFileName = "data_table/strings";
  static constexpr std::string_view HotfixDllName = "ils_d";
  static constexpr std::string_view HotfixPdbName = "ils_p";
  static constexpr std::string_view I18nDirName = "i18n";
  // Handed to the load pipeline when the resource manager first creates it.
  static constexpr std::int32_t LoadResChannelCount = 16;
  static constexpr std::int32_t DownloadChannelCount = 16;

  // The manifest's bundle: ResManifestFileName followed by ".sco.bundle".
  static constexpr std::string_view ResManifestBundleName = "res_manifest.sco.bundle";
};

}  // namespace Framework
