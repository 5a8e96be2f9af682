/*
 * Collects bundle entries, manifest items and optional texts in memory, and Write turns them into
 * package files. Entries and items are kept apart, so a test can describe an asset without content
 * or content without an item. Each bundle is written before its file-list item is made, because
 * the hash and length come from the file on disk. Write leaves the object unchanged and can be
 * repeated after further additions.
 */
#include "framework/testing/test_package.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/assets/bundle_writer.h"
#include "engine/assets/png_image.h"
#include "engine/testing/temp_folder.h"
#include "framework/res/res_define.h"

namespace Framework::Testing {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string Crc32Hex(const std::string& bytes) {
  const auto crc =
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  // Eight digits, padded with zeros, and the terminator: 0x1a2b becomes "00001a2b".
  char text[9];
  std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(crc));
  return text;
}

}  // namespace

std::string Png(std::uint32_t width, std::uint32_t height) {
  // Four zero bytes for each pixel, so a 2 by 3 image holds 24.
  const Engine::PngImage image{width, height, std::vector<std::uint8_t>(width * height * 4, 0)};
  const std::vector<std::uint8_t> png = image.Encode(nullptr).value();
  return {png.begin(), png.end()};
}

std::string Atlas(const std::string& texture, const std::vector<std::string>& sprites, int size) {
  Json atlas{{"texture", texture}, {"sprites", Json::array()}};
  // Sprite i starts at x = i * size: with size 32 the third has the rect 64, 0, 32, 32.
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    atlas["sprites"].push_back(
        {{"name", sprites[i]}, {"rect", {static_cast<int>(i) * size, 0, size, size}}});
  }
  return atlas.dump();
}

void TestPackage::AddAsset(const std::string& bundle, const std::string& asset,
                           const std::string& content, const std::vector<std::string>& deps) {
  AddEntry(bundle, asset, content);
  AddItem(bundle, asset, deps);
}

void TestPackage::AddItem(const std::string& bundle, const std::string& asset,
                          const std::vector<std::string>& deps) {
  mItems.push_back({asset, bundle, "", "", deps});
}

void TestPackage::AddEntry(const std::string& bundle, const std::string& entry,
                           const std::string& content) {
  // A repeated entry name replaces the earlier content, whereas a repeated AddAsset still adds a
  // second manifest item.
  mBundles[bundle][entry] = content;
}

void TestPackage::AddPackedSprite(const std::string& bundle, const std::string& sprite,
                                  const std::string& atlas, const std::string& spriteName) {
  mItems.push_back({sprite, bundle, atlas, spriteName, {}});
}

void TestPackage::AddLocalizedAsset(const std::string& bundle, const std::string& asset,
                                    const std::string& languageCode, const std::string& content) {
  // The entry carries the language folder, as in "i18n/en/logo.png", while the bare name goes into
  // a set and is listed once however many languages have a copy.
  AddAsset(bundle, "i18n/" + languageCode + "/" + asset, content);
  AddLocalized(asset);
}

std::string TestPackage::ManifestText() const {
  // A replacement stands for the whole record, so the items, languages and localized names
  // gathered here are then not used.
  if (!mManifestText.empty()) return mManifestText;
  Json items = Json::array();
  for (const ManifestItem& item : mItems) {
    items.push_back({{"AssetName", item.asset},
                     {"AssetBundleName", item.bundle},
                     {"AtlasAssetName", item.atlas},
                     {"SpriteName", item.sprite},
                     {"Dependencies", item.deps}});
  }
  return Json{{"$type", "Framework.ResManifest"},
              {"Items", items},
              {"SupportLanguages", mLanguages},
              {"LocalizedAssets", mLocalized}}
      .dump();
}

void TestPackage::Write(const fs::path& folder) const {
  // The manifest bundle is added to a copy, which keeps it out of mBundles and so out of
  // BundleNames.
  auto bundles = mBundles;
  bundles[std::string(ResDefine::ResManifestBundleName)]["res_manifest.sco"] = ManifestText();
  Json items = Json::array();
  for (const auto& [bundle, entries] : bundles) {
    Engine::BundleWriter writer;
    // A failed assertion returns from Write, leaving the files written so far and no new file
    // list.
    for (const auto& [entry, content] : entries) ASSERT_TRUE(writer.Add(entry, content).Ok());
    const fs::path file = folder / "res" / bundle;
    // A bundle name may contain folders, so the parent is made for each file.
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(writer.WriteTo(file).Ok());
    if (!mUnlisted.contains(bundle)) items.push_back(Json::parse(ListItem(folder, bundle, 1)));
  }
  Engine::Testing::WriteFile(folder / "res" / "res_list.txt", Json{{"Items", items}}.dump());
  if (mVersion) Engine::Testing::WriteFile(folder / "version.txt", *mVersion);
  if (mAppConfig) Engine::Testing::WriteFile(folder / "config" / "app_config.txt", *mAppConfig);
}

std::string TestPackage::ListItem(const fs::path& folder, const std::string& bundle,
                                  std::int32_t versionCode) {
  // Describes the bytes as they are now; a file changed after Write needs a new item to match.
  const std::string bytes = Engine::Testing::ReadFile(folder / "res" / bundle);
  return Json{{"Name", bundle},
              {"FilePath", bundle},
              {"Hash", Crc32Hex(bytes)},
              {"FileLength", bytes.size()},
              {"VersionCode", versionCode}}
      .dump();
}

std::vector<std::string> TestPackage::BundleNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entries] : mBundles) names.push_back(name);
  return names;
}

}  // namespace Framework::Testing
