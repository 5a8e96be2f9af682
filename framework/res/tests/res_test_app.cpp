/*
 * Builds a throwaway app package on disk and runs an Engine::Application on it, so that resource
 * tests go through real files. The Add calls only collect entries and manifest items in memory;
 * WritePackage turns them into bundle files, a manifest bundle, a file list and a version file,
 * and Launch starts the application on the result. What is added later reaches the disk only with
 * another WritePackage. The resource layer is reached through static calls, so the constructor and
 * the destructor both reset it.
 */
#include "res_test_app.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/png_image.h"
#include "engine/io/relative_path.h"
#include "engine/testing/step_until.h"
#include "framework/async/app_loop.h"
#include "framework/res/res_define.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/res_helper.h"
#include "framework/res/res_manager.h"

namespace ResTest {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Eight hex digits, padded with zeros, and the terminator fill the nine chars: a checksum of
// 0x1a2b becomes "00001a2b".
std::string Crc32Hex(const std::string& bytes) {
  const auto crc =
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  char text[9];
  std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(crc));
  return text;
}

// Runs before and after each app's life, so that settings of one test do not reach the next. The
// version code set here equals the VersionCode that WritePackage puts in version.txt.
void ResetResources() {
  Framework::ResManager::Reset();
  Framework::ResFileInfoCache::Reset();
  Framework::AppLoop::Reset();
  Framework::ResHelper::SetBuiltInVersionCode(ResTestApp::kBuiltInVersionCode);
  Framework::ResHelper::SetUpdateUrl({});
}

}  // namespace

std::string Png(std::uint32_t width, std::uint32_t height) {
  // Four zero bytes for each pixel: a 2 by 3 image gets 24.
  const Engine::PngImage image{width, height, std::vector<std::uint8_t>(width * height * 4, 0)};
  const std::vector<std::uint8_t> png = image.Encode(nullptr).value();
  return {png.begin(), png.end()};
}

std::string Atlas(const std::string& texture, const std::vector<std::string>& sprites, int size) {
  // Json::array() makes an empty sprite list come out as [] and not null. Sprite i starts at x = i
  // * size, so with size 16 the third one gets the rect [32, 0, 16, 16].
  Json atlas{{"texture", texture}, {"sprites", Json::array()}};
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    atlas["sprites"].push_back(
        {{"name", sprites[i]}, {"rect", {static_cast<int>(i) * size, 0, size, size}}});
  }
  return atlas.dump();
}

ResTestApp::ResTestApp() : mLog(std::make_shared<Engine::CaptureSink>()) {
  static int sCount = 0;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps test processes running side by side apart, the counter several apps
  // within one test. The names come from the running test, so an app can be built only while a
  // test runs.
  mRoot = fs::temp_directory_path() /
          ("res_test_" + std::to_string(getpid()) + "_" + test->test_suite_name() + "_" +
           test->name() + "_" + std::to_string(++sCount));
  fs::remove_all(mRoot);
  fs::create_directories(Package() / "res");
  fs::create_directories(Data());
  Engine::Console::AddSink(mLog);
  ResetResources();
}

ResTestApp::~ResTestApp() {
  // The resource layer is reset while the application still exists, then bundles still open are
  // unloaded, and only then does the application go. The folder is removed with an error code, so
  // a file system error does not throw out of the destructor.
  ResetResources();
  for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
  mApp.reset();
  Engine::Console::RemoveSink(mLog);
  std::error_code ignored;
  fs::remove_all(mRoot, ignored);
}

void ResTestApp::AddAsset(const std::string& bundle, const std::string& asset,
                          const std::string& content, const std::vector<std::string>& deps) {
  // Adding the same asset twice replaces the entry's content but leaves two manifest items.
  AddEntry(bundle, asset, content);
  AddItem(bundle, asset, deps);
}

void ResTestApp::AddItem(const std::string& bundle, const std::string& asset,
                         const std::vector<std::string>& deps) {
  mItems.push_back({asset, bundle, "", "", deps});
}

void ResTestApp::AddEntry(const std::string& bundle, const std::string& entry,
                          const std::string& content) {
  mBundles[bundle][entry] = content;
}

void ResTestApp::AddPackedSprite(const std::string& bundle, const std::string& sprite,
                                 const std::string& atlas, const std::string& spriteName) {
  // No entry is written for the sprite; its atlas has to be added separately.
  mItems.push_back({sprite, bundle, atlas, spriteName, {}});
}

std::string ResTestApp::ManifestText() const {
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
              {"SupportLanguages", {0, 1}},
              {"LocalizedAssets", mLocalized}}
      .dump();
}

void ResTestApp::WritePackage() {
  // Works on a copy, so the generated manifest never enters mBundles, which OpenBundles goes by.
  auto bundles = mBundles;
  bundles[std::string(Framework::ResDefine::ResManifestBundleName)]["res_manifest.sco"] =
      ManifestText();
  Json items = Json::array();
  for (const auto& [bundle, entries] : bundles) {
    Engine::BundleWriter writer;
    for (const auto& [entry, content] : entries) ASSERT_TRUE(writer.Add(entry, content).Ok());
    const fs::path file = Package() / "res" / bundle;
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(writer.WriteTo(file).Ok());
    // ListItem reads the finished file back for its checksum and length, so it must follow
    // WriteTo.
    if (!mUnlisted.contains(bundle)) items.push_back(Json::parse(ListItem(bundle, 1)));
  }
  WriteFile(Package() / "res" / "res_list.txt", Json{{"Items", items}}.dump());
  WriteFile(Package() / "version.txt", R"({"VersionName":"1.0.0","VersionCode":7})");
}

bool ResTestApp::Start() {
  WritePackage();
  Launch();
  // A failed ASSERT in Launch returns from Launch alone, so mApp is checked before Init runs.
  return mApp && Framework::ResManager::Init();
}

void ResTestApp::Launch() {
  Engine::ApplicationOptions options;
  options.package = Package();
  options.data = Data();
  options.workerThreads = 2;
  auto app = Engine::Application::Create(options);
  ASSERT_TRUE(app.Ok()) << app.Error().Message();
  mApp = std::move(*app);
}

void ResTestApp::WriteFile(const fs::path& path, const std::string& text) const {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ResTestApp::ListItem(const std::string& bundle, std::int32_t versionCode) const {
  const std::string bytes = ReadFile(Package() / "res" / bundle);
  return Json{{"Name", bundle},
              {"FilePath", bundle},
              {"Hash", Crc32Hex(bytes)},
              {"FileLength", bytes.size()},
              {"VersionCode", versionCode}}
      .dump();
}

void ResTestApp::Frame() {
  mApp->GetRuntime().Frame(1.0 / 60.0);
  Framework::AppLoop::UpdatePipeline();
  Framework::ResManager::Update();
  Framework::AppLoop::InvokeUpdates();
}

bool ResTestApp::RunUntil(const std::function<bool()>& done, int maxFrames) {
  return Engine::Testing::StepUntil(mApp->GetRuntime(), [this] { Frame(); }, done, maxFrames);
}

fs::path ResTestApp::VersionFolder() const {
  return Data() / "assets" / ("v" + std::to_string(kBuiltInVersionCode));
}

// Bundles are matched by the path they were opened under, which for a file of the package is
// whatever name the package gives that file.
std::vector<std::string> ResTestApp::OpenBundles() const {
  std::vector<std::string> names;
  for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) {
    for (const auto& [name, entries] : mBundles) {
      auto file = mApp->GetPackage().OpenFile(*Engine::RelativePath::Parse("res/" + name));
      if (file && (*file)->Name() == bundle->GetPath()) names.push_back(name);
    }
  }
  // Sorted so that a test can compare the list whatever order the bundles were loaded in.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace ResTest
