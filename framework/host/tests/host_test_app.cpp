/*
 * Turns assets held in memory into a package on disk and runs an application on it, one frame at a
 * time. The Set and Add calls only collect; Start writes everything out, creates the application
 * and hooks the static services into its Update phase, so an asset added later is not in the
 * package. Those services outlive any one object, so they are reset on construction and again on
 * destruction. Frame and the functions built on it need a successful Start.
 */
#include "host_test_app.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/testing/step_until.h"
#include "framework/async/app_loop.h"
#include "framework/host/interpreter_entry.h"
#include "framework/input/android_back_manager.h"
#include "framework/input/screen_input_handler.h"
#include "framework/res/res_define.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/res_helper.h"
#include "framework/res/res_manager.h"
#include "framework/services/tick_manager.h"
#include "framework/services/timer_manager.h"

namespace HostTest {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Used both for the built-in version and for version.txt, so that the two agree.
constexpr std::int32_t kVersionCode = 3;

void ResetResources() {
  Framework::ResManager::Reset();
  Framework::ResFileInfoCache::Reset();
  Framework::AppLoop::Reset();
  Framework::ResHelper::SetBuiltInVersionCode(kVersionCode);
}

// Copies by length, so zero bytes in a compiled package survive.
std::string AsText(const Engine::Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

}  // namespace

Engine::Script::ScriptSource Module(std::string name, std::string text) {
  // Copied first, because `name` is moved into the result.
  std::string path = name;
  for (char& c : path) c = c == '.' ? '/' : c;
  return {std::move(name), path + ".lua", std::move(text)};
}

Engine::Bytes Package(const Sources& sources, Engine::Script::PackageFlavour flavour,
                      const Engine::Script::SigningSecretKey* signer) {
  std::string error;
  auto package = Engine::Script::ScriptCompiler::Compile(sources, flavour, error);
  // A non-fatal check, since gtest's fatal ones cannot be used in a function that returns a value.
  EXPECT_TRUE(package) << error;
  return package ? package->Serialize(signer) : Engine::Bytes{};
}

HostTestApp::HostTestApp()
    : mLog(std::make_shared<Engine::CaptureSink>()),
      mStandardOutput(Engine::Console::StandardOutput()) {
  // The process id keeps parallel test processes apart, and the counter keeps apart several apps
  // within one test. The test's name is read from gtest, so the object must be created while a
  // test is running.
  static int sCount = 0;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  mRoot = fs::temp_directory_path() / ("host_test_" + std::to_string(getpid()) + "_" +
                                       test->name() + "_" + std::to_string(++sCount));
  // Clears what an earlier process with the same id may have left.
  fs::remove_all(mRoot);
  fs::create_directories(mRoot / "package" / "res");
  fs::create_directories(mRoot / "data");
  Engine::Console::SetStandardOutput(false);
  Engine::Console::AddSink(mLog);
  ResetResources();
}

// The script host goes first, while the services and the application it works with still exist,
// and the bundles are unloaded before the application goes. The log sink stays until after that,
// so messages from the shutdown are still captured.
HostTestApp::~HostTestApp() {
  Framework::InterpreterEntry::Destroy();
  Framework::TimerManager::Destroy();
  Framework::ScreenInputHandler::Destroy();
  Framework::AndroidBackManager::Destroy();
  ResetResources();
  for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
  mApp.reset();
  Engine::Console::RemoveSink(mLog);
  Engine::Console::SetStandardOutput(mStandardOutput);
  // With an error code, a folder that cannot be removed does not throw out of the destructor.
  std::error_code ignored;
  fs::remove_all(mRoot, ignored);
}

void HostTestApp::SetScripts(const Sources& sources, const Engine::Script::SigningSecretKey* signer,
                             bool withSymbols) {
  using Engine::Script::PackageFlavour;
  // The stripped flavour is "ils_d.txt" and the debug flavour "ils_p.txt", both compiled from the
  // same sources.
  AddAsset("ils_d.txt", AsText(Package(sources, PackageFlavour::Stripped, signer)));
  if (withSymbols) AddAsset("ils_p.txt", AsText(Package(sources, PackageFlavour::Debug, signer)));
}

void HostTestApp::AddAsset(const std::string& asset, const std::string& content) {
  mAssets[asset] = content;
}

void HostTestApp::AddLocalizedAsset(const std::string& asset, const std::string& languageCode,
                                    const std::string& content) {
  // "a.txt" for "en" is stored as "i18n/en/a.txt", while the set keeps the bare name, once for all
  // its languages.
  mAssets["i18n/" + languageCode + "/" + asset] = content;
  mLocalizedAssets.insert(asset);
}

void HostTestApp::WritePackage() {
  Json items = Json::array();
  for (const auto& [asset, content] : mAssets) {
    items.push_back({{"AssetName", asset},
                     {"AssetBundleName", kScriptBundle},
                     {"AtlasAssetName", ""},
                     {"SpriteName", ""},
                     {"Dependencies", Json::array()}});
  }
  const Json manifest{{"$type", "Framework.ResManifest"},
                      {"Items", items},
                      {"SupportLanguages", mLanguages},
                      {"LocalizedAssets", mLocalizedAssets}};
  // The manifest gets a bundle of its own. The script bundle is written only when there are
  // assets.
  std::map<std::string, std::map<std::string, std::string>> bundles;
  bundles[std::string(Framework::ResDefine::ResManifestBundleName)]["res_manifest.sco"] =
      manifest.dump();
  if (!mAssets.empty()) bundles[kScriptBundle] = mAssets;

  Json list = Json::array();
  for (const auto& [bundle, entries] : bundles) {
    Engine::BundleWriter writer;
    for (const auto& [entry, content] : entries) ASSERT_TRUE(writer.Add(entry, content).Ok());
    const fs::path file = mRoot / "package" / "res" / bundle;
    ASSERT_TRUE(writer.WriteTo(file).Ok());
    // Added after the bundle is written, because the length is measured from the finished file.
    list.push_back({{"Name", bundle},
                    {"FilePath", bundle},
                    {"Hash", bundle},
                    {"FileLength", fs::file_size(file)},
                    {"VersionCode", 1}});
  }
  WriteFile(mRoot / "package" / "res" / "res_list.txt", Json{{"Items", list}}.dump());
  WriteFile(mRoot / "package" / "version.txt",
            Json{{"VersionName", "1.0.0"}, {"VersionCode", kVersionCode}}.dump());
}

bool HostTestApp::Start(bool developmentBuild) {
  // Comes first, because the application is created on the folder that this fills.
  WritePackage();
  Engine::ApplicationOptions options;
  options.package = mRoot / "package";
  options.data = mRoot / "data";
  options.developmentBuild = developmentBuild;
  options.workerThreads = 2;
  auto app = Engine::Application::Create(options);
  if (!app.Ok()) {
    ADD_FAILURE() << app.Error().Message();
    return false;
  }
  mApp = std::move(*app);
  // Inside the frame's update, as the boot component forwards it, so that input is current.
  mApp->GetRuntime().AddHook(Engine::FramePhase::Update, "application root", [] {
    Framework::AppLoop::UpdatePipeline();
    Framework::TickManager::Update();
    Framework::TimerManager::Update();
    Framework::ScreenInputHandler::Update();
    Framework::AndroidBackManager::Update();
    Framework::ResManager::Update();
    // Last, so the callbacks see this frame's clock, timers, input and resources already updated.
    Framework::AppLoop::InvokeUpdates();
  });
  Framework::TickManager::Init();
  return Framework::ResManager::Init();
}

void HostTestApp::WriteFile(const fs::path& path, const std::string& text) const {
  // Binary mode writes the text unchanged on every platform. The folder must exist; the
  // constructor makes those used here.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void HostTestApp::Frame() {
  mApp->GetRuntime().Frame(1.0 / 60.0);
}

bool HostTestApp::RunUntil(const std::function<bool()>& done, int maxFrames) {
  // Steps through Frame, so each step is the same 1/60 s as in RunFrames.
  return Engine::Testing::StepUntil(mApp->GetRuntime(), [this] { Frame(); }, done, maxFrames);
}

void HostTestApp::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

std::string HostTestApp::LogText() const {
  std::string text;
  for (const auto& line : mLog->Lines()) text += line.text + "\n";
  return text;
}

}  // namespace HostTest
