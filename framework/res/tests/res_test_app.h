#pragma once
// A test's own app package and data folder, below a fresh temporary folder, and the
// Engine::Application that runs on them. Bundles are written with Engine::BundleWriter; every
// asset added with AddAsset also gets a manifest item, and every bundle a res_list.txt item,
// unless Unlist says otherwise. Start writes the package and initialises the resource manager.
//
//   ResTest::ResTestApp app;
//   app.AddAsset("heroes.bundle", "hero.prefab", R"({"name": "hero"})");
//   ASSERT_TRUE(app.Start());
//   auto hero = Framework::ResManager::LoadAsset("hero", Framework::ResType::Prefab);
//   ASSERT_TRUE(app.RunUntil([&] { return hero.Done(); }));
//
// One frame is the runtime's frame, then the application pipeline, the resource manager and the
// per-frame callbacks, as the application root runs them. The destructor puts the resource
// manager, the file lists and the application loop back to their first state.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/console.h"

namespace ResTest {

// The bytes of a PNG image of that size, as far as the engine reads them (signature, header,
// end), for textures and sprites.
std::string Png(std::uint32_t width, std::uint32_t height);

// The text of a sprite atlas on `texture` with square sprites of `size` pixels side by side.
std::string Atlas(const std::string& texture, const std::vector<std::string>& sprites, int size);

class ResTestApp {
 public:
  static constexpr std::int32_t kBuiltInVersionCode = 7;

  ResTestApp();
  ~ResTestApp();
  ResTestApp(const ResTestApp&) = delete;
  ResTestApp& operator=(const ResTestApp&) = delete;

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
  void AddLocalized(const std::string& name) { mLocalized.push_back(name); }
  // The bundle is written but left out of res_list.txt.
  void Unlist(const std::string& bundle) { mUnlisted.insert(bundle); }
  // Replaces the manifest bundle's record text.
  void SetManifestText(std::string text) { mManifestText = std::move(text); }

  // Writes every bundle, the manifest bundle, res/res_list.txt and version.txt.
  void WritePackage();
  // Runs an application on the folders as they are.
  void Launch();
  // Writes the package, launches and initialises the resource manager; returns what Init
  // returned.
  bool Start();

  void WriteFile(const std::filesystem::path& path, const std::string& text) const;
  // The res_list.txt item of a bundle file of the package, as JSON text.
  std::string ListItem(const std::string& bundle, std::int32_t versionCode) const;

  void Frame();
  // Steps frames until `done` holds, waiting on the main-thread queue between frames while the
  // workers are busy; false after `maxFrames`.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000);

  Engine::Application& App() { return *mApp; }
  const std::filesystem::path& Root() const { return mRoot; }
  std::filesystem::path Package() const { return mRoot / "package"; }
  std::filesystem::path Data() const { return mRoot / "data"; }
  // The version folder of this build in the data folder.
  std::filesystem::path VersionFolder() const;
  const Engine::CaptureSink& Log() const { return *mLog; }

  // The bundles of the package that are open, by name, the manifest's own left out.
  std::vector<std::string> OpenBundles() const;

 private:
  struct ManifestItem {
    std::string asset;
    std::string bundle;
    std::string atlas;
    std::string sprite;
    std::vector<std::string> deps;
  };

  std::string ManifestText() const;

  std::filesystem::path mRoot;
  std::map<std::string, std::map<std::string, std::string>> mBundles;  // bundle -> entry -> text
  std::vector<ManifestItem> mItems;
  std::vector<std::string> mLocalized;
  std::set<std::string> mUnlisted;
  std::string mManifestText;
  std::shared_ptr<Engine::CaptureSink> mLog;
  std::unique_ptr<Engine::Application> mApp;
};

}  // namespace ResTest
