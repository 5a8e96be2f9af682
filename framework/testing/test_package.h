#pragma once
// The shipped package of a test's app, described in memory and written the way the shell ships
// one: bundles made with Engine::BundleWriter, the manifest bundle, res/res_list.txt (each file
// with its length and CRC-32), version.txt and config/app_config.txt. Every asset added with
// AddAsset also gets a manifest item and every bundle a file-list item, unless said otherwise.
//
//   TestPackage files;
//   files.AddAsset("heroes.bundle", "hero.prefab", R"({"name": "hero"})");
//   files.Write(folder);

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Framework::Testing {

// The bytes of a PNG image of that size, for textures and sprites.
std::string Png(std::uint32_t width, std::uint32_t height);

// The text of a sprite atlas on `texture` with square sprites of `size` pixels side by side.
std::string Atlas(const std::string& texture, const std::vector<std::string>& sprites, int size);

class TestPackage {
 public:
  // An entry of `bundle` and its manifest item, whose bundle needs `deps` loaded first.
  void AddAsset(const std::string& bundle, const std::string& asset, const std::string& content,
                const std::vector<std::string>& deps = {});
  // A manifest item without an entry.
  void AddItem(const std::string& bundle, const std::string& asset,
               const std::vector<std::string>& deps = {});
  // An entry without a manifest item.
  void AddEntry(const std::string& bundle, const std::string& entry, const std::string& content);
  // The manifest item of a sprite packed in `atlas`, which is an asset of `bundle`.
  void AddPackedSprite(const std::string& bundle, const std::string& sprite,
                       const std::string& atlas, const std::string& spriteName);
  // Names `asset` as one that each language has its own copy of.
  void AddLocalized(const std::string& asset) { mLocalized.insert(asset); }
  // One language's copy of a per-language asset, under the folder of `languageCode`.
  void AddLocalizedAsset(const std::string& bundle, const std::string& asset,
                         const std::string& languageCode, const std::string& content);
  // The bundle is written but left out of res_list.txt.
  void Unlist(const std::string& bundle) { mUnlisted.insert(bundle); }
  // Replaces the manifest bundle's record text.
  void SetManifestText(std::string text) { mManifestText = std::move(text); }
  // The build's languages (ELanguage values) as the manifest lists them.
  void SetSupportLanguages(std::vector<int> languages) { mLanguages = std::move(languages); }
  void SetVersion(std::string text) { mVersion = std::move(text); }
  void SetAppConfig(std::string text) { mAppConfig = std::move(text); }

  // Every bundle, the manifest bundle and res/res_list.txt below `folder`, with version.txt
  // and the app configuration where they are set.
  void Write(const std::filesystem::path& folder) const;

  // The res_list.txt item of the bundle file `bundle` below `folder`, as JSON text.
  static std::string ListItem(const std::filesystem::path& folder, const std::string& bundle,
                              std::int32_t versionCode);
  // The names of the bundles with entries, the manifest's own left out.
  std::vector<std::string> BundleNames() const;

 private:
  struct ManifestItem {
    std::string asset;
    std::string bundle;
    std::string atlas;
    std::string sprite;
    std::vector<std::string> deps;
  };

  std::string ManifestText() const;

  std::map<std::string, std::map<std::string, std::string>> mBundles;  // bundle -> entry -> text
  std::vector<ManifestItem> mItems;
  std::set<std::string> mLocalized;
  std::set<std::string> mUnlisted;
  std::vector<int> mLanguages{0, 1};
  std::string mManifestText;
  std::optional<std::string> mVersion;
  std::optional<std::string> mAppConfig;
};

}  // namespace Framework::Testing
