/*
 * Gives the package tests a source folder on disk, a way to pack it and a way to look at the
 * result. A test usually creates a TempDir, calls WriteSampleSource below it, changes or adds
 * files, and then runs Build or the command line. ReadTree turns a folder into a map that can be
 * counted or compared. Tests rely on details of the sample such as its number of bundles, so a
 * change to it reaches beyond this header.
 */
#pragma once
// A temporary folder, file helpers, and the small sample source folder the package tests build:
//
//   base.bundle        app_settings.sco (refers to ui/icons.tex), ils_d.txt, ils_p.txt
//   ui.bundle          ui/icons.tex, ui/icons.atlas (sprites coin and gem)
//   hero.bundle        hero.prefab (refers to ui/icons.tex), hero/skin.mat (ui/icons.tex)
//   levels.bundle      levels/town.scene (refers to hero.prefab, so needs ui.bundle too)
//   i18n/en.bundle, i18n/zhs.bundle   logo.sp and data_table/strings.txt per language

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/assets/png_image.h"
#include "tools/packlib/package_builder.h"
#include "engine/testing/temp_folder.h"

namespace PackTest {

using TempDir = Engine::Testing::TempFolder;

using Engine::Testing::ReadFile;

using Engine::Testing::WriteFile;

// Every file below `root` by relative path, with its bytes.
inline std::map<std::string, std::string> ReadTree(const std::filesystem::path& root) {
  // The map sorts by path, so two trees compare equal whatever order the file system lists them
  // in.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // Folders are passed over, so an empty one leaves no trace in the result.
    if (entry.is_regular_file()) {
      files[entry.path().lexically_relative(root).string()] = ReadFile(entry.path());
    }
  }
  return files;
}

// Puts the most significant byte first: 0x00000102 becomes 00 00 01 02. The braces build the
// string from four characters, so zero bytes count towards its length and do not end it.
inline std::string Be32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A PNG of transparent pixels.
inline std::string Png(std::uint32_t width, std::uint32_t height) {
  // Four bytes per pixel, all zero, so alpha is 0 too; 64 x 32 needs 8192 bytes. The product is
  // computed in 32 bits, which suits small test pictures.
  const Engine::PngImage image{width, height, std::vector<std::uint8_t>(width * height * 4, 0)};
  // value() throws if encoding fails, which ends the test instead of writing an empty picture.
  const std::vector<std::uint8_t> png = image.Encode(nullptr).value();
  return {png.begin(), png.end()};
}

// "icon" names an asset in another bundle, whereas "hand" is a path through this prefab's own
// children, arm and then hand.
inline const char* kHeroPrefab = R"({"name": "hero",
  "components": [{"$type": "Game.PackProbe", "icon": "ui/icons.tex", "hand": "arm/hand"}],
  "children": [{"name": "arm", "children": [{"name": "hand"}]}]})";

inline void WriteSampleSource(const std::filesystem::path& root) {
  WriteFile(root / "version.txt", R"({"VersionName": "1.0.0", "VersionCode": 1})");
  WriteFile(root / "config/app_config.txt", R"({"AppId": "demo", "ShowPolicy": false})");
  // LocalizedAssets are named without their language folder; the files themselves are written
  // under i18n/en and i18n/zhs below.
  WriteFile(root / "bundles.json", R"({
    "SupportLanguages": ["en", "zhs"],
    "LocalizedAssets": ["logo.sp", "data_table/strings.txt"],
    "Bundles": [
      {"Name": "base.bundle", "Assets": ["app_settings.sco", "ils_*.txt"]},
      {"Name": "ui.bundle", "Assets": ["ui/"]},
      {"Name": "hero.bundle", "Assets": ["hero.prefab", "hero/"]},
      {"Name": "levels.bundle", "Assets": ["levels/*.scene"]},
      {"Name": "i18n/{lang}.bundle", "Assets": ["i18n/{lang}/"]}
    ]})");
  std::filesystem::path assets = root / "assets";
  WriteFile(assets / "app_settings.sco",
            R"({"$type": "Game.PackSettings", "AppId": "demo", "Banner": "ui/icons.tex"})");
  // 64 x 32 is exactly the room the atlas needs for its two 32 x 32 sprites side by side.
  WriteFile(assets / "ui/icons.tex", Png(64, 32));
  WriteFile(assets / "ui/icons.atlas", R"({"texture": "ui/icons.tex", "sprites": [
    {"name": "coin", "rect": [0, 0, 32, 32]}, {"name": "gem", "rect": [32, 0, 32, 32]}]})");
  WriteFile(assets / "hero.prefab", kHeroPrefab);
  WriteFile(assets / "hero/skin.mat",
            R"({"shader": "Standard", "textures": {"_MainTex": "ui/icons.tex"}})");
  WriteFile(
      assets / "levels/town.scene",
      R"([{"name": "spawner", "components": [{"$type": "Game.PackProbe", "spawn": "hero.prefab"}]}])");
  for (const char* code : {"en", "zhs"}) {
    std::filesystem::path folder = assets / "i18n" / code;
    WriteFile(folder / "logo.sp", Png(16, 16));
    // The code is part of the text, "update en" or "update zhs", so the two languages differ in
    // content; their logos are identical.
    WriteFile(folder / "data_table/strings.txt",
              std::string(R"([{"Id": "UI_update", "String": "update )") + code + "\"}]");
  }
  WriteFile(root / "scripts/FrameworkHotfix/AppEntry.lua",
            "local AppEntry = {}\nfunction AppEntry.Startup() end\nreturn AppEntry\n");
}

// Sets only the two folders; the other options keep their defaults.
inline Pack::BuildResult Build(const std::filesystem::path& source,
                               const std::filesystem::path& out) {
  Pack::BuildOptions options;
  options.source = source;
  options.out = out;
  return Pack::PackageBuilder::Build(options);
}

}  // namespace PackTest
