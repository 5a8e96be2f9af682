/*
 * Runs the framework inside a test process. The constructor makes the folders, captures the
 * console and resets the managers; Launch creates the application on those folders; Frame advances
 * the runtime and then calls StepLoop. The loop option decides where the framework's updates run:
 * Host hooks them into the runtime's update phase, while Pipeline and Resources run them after the
 * runtime's frame. The managers are process-wide, so they are reset both before and after a test.
 * Frame, RunUntil and OpenBundles use the application that Launch makes, so it has to come first.
 */
#include "framework/testing/test_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/assets/asset_bundle.h"
#include "engine/io/relative_path.h"
#include "engine/testing/step_until.h"
#include "framework/async/app_loop.h"
#include "framework/audio/audio_manager.h"
#include "framework/host/interpreter_entry.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/string_table.h"
#include "framework/input/android_back_manager.h"
#include "framework/input/screen_input_handler.h"
#include "framework/net/network_manager.h"
#include "framework/res/prefab_pool.h"
#include "framework/res/res_file_info_cache.h"
#include "framework/res/res_helper.h"
#include "framework/res/res_manager.h"
#include "framework/sdk/ad_manager.h"
#include "framework/sdk/analytics_manager.h"
#include "framework/sdk/crash_report_manager.h"
#include "framework/sdk/interstitial_ad_manager.h"
#include "framework/sdk/push_notification_manager.h"
#include "framework/sdk/splash_ad_manager.h"
#include "framework/services/local_storage.h"
#include "framework/services/offline_timer.h"
#include "framework/services/tick_manager.h"
#include "framework/services/timer_manager.h"

namespace Framework::Testing {

namespace fs = std::filesystem;

namespace {

std::string VersionText(std::int32_t code) {
  return nlohmann::json{{"VersionName", "1.0.0"}, {"VersionCode", code}}.dump();
}

// What the application root runs each frame for the parts of the framework a host test uses.
void HostUpdate() {
  AppLoop::UpdatePipeline();
  TickManager::Update();
  TimerManager::Update();
  ScreenInputHandler::Update();
  AndroidBackManager::Update();
  ResManager::Update();
  AppLoop::InvokeUpdates();
}

// A function, because the base class needs its options before the derived constructor's body runs.
TestAppOptions PipelineOptions() {
  TestAppOptions options;
  options.loop = FrameLoop::Pipeline;
  return options;
}

}  // namespace

TestAppOptions TestApp::ForResources() {
  TestAppOptions options;
  options.loop = FrameLoop::Resources;
  // The same code goes into the package's version.txt, so the shipped version and the build agree.
  options.builtInVersionCode = 7;
  options.version = VersionText(7);
  options.workerThreads = 2;
  return options;
}

TestAppOptions TestApp::ForHost() {
  TestAppOptions options;
  options.loop = FrameLoop::Host;
  options.builtInVersionCode = 3;
  options.version = VersionText(3);
  options.supportLanguages = {14};
  options.workerThreads = 2;
  options.quiet = true;
  return options;
}

PipelineTestApp::PipelineTestApp() : TestApp(PipelineOptions()) {
  Launch();
  // The fatal assertion in Launch returns from Launch alone, so the constructor has to check the
  // result itself and throw.
  if (!Launched()) throw std::runtime_error("the app does not start");
}

// Called by the constructor before this object has an application and by the destructor while its
// application is still alive, so whatever is added here has to work in both states.
void TestApp::ResetFramework() {
  InterpreterEntry::Destroy();
  AppLoop::Reset();
  AudioManager::Destroy();
  PrefabPool::Destroy();
  StringTable::Destroy();
  I18nManager::Destroy();
  ScreenInputHandler::Destroy();
  AndroidBackManager::Destroy();
  TimerManager::Destroy();
  ResManager::Reset();
  ResFileInfoCache::Reset();
  ResHelper::SetBuiltInVersionCode(0);
  ResHelper::SetUpdateUrl({});
  NetworkManager::Destroy();
  OfflineTimer::Reset();
  LocalStorage::Detach();
  Sdk::AdManager::Inst()->Destroy();
  Sdk::InterstitialAdManager::Inst()->Destroy();
  Sdk::SplashAdManager::Inst()->Destroy();
  Sdk::PushNotificationManager::Inst()->Destroy();
  Sdk::AnalyticsManager::Inst()->Destroy();
  Sdk::CrashReportManager::Inst()->Destroy();
}

// The standard output setting is read here, before the quiet option can change it, so that the
// destructor can restore it.
TestApp::TestApp(TestAppOptions options)
    : mOptions(std::move(options)),
      mLog(std::make_shared<Engine::CaptureSink>()),
      mStandardOutput(Engine::Console::StandardOutput()) {
  fs::create_directories(Package() / "res");
  fs::create_directories(Data());
  // Only stored for now; version.txt reaches the disk when the package is written.
  if (mOptions.version) SetVersion(*mOptions.version);
  SetSupportLanguages(mOptions.supportLanguages);
  if (mOptions.quiet) Engine::Console::SetStandardOutput(false);
  Engine::Console::AddSink(mLog);
  ResetFramework();
  // Has to follow ResetFramework, which sets this code to 0: with the options of ForResources this
  // order leaves 7, the reverse would leave 0.
  ResHelper::SetBuiltInVersionCode(mOptions.builtInVersionCode);
}

// Tears down from the users to what they use: managers, bundles still loaded, the services created
// on the runtime, then the application. The log sink stays until after that, so lines from the
// teardown are still captured, and the temporary folder, a member, outlives the whole body.
TestApp::~TestApp() {
  ResetFramework();
  for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
  mServices.reset();
  mApp.reset();
  Engine::Console::RemoveSink(mLog);
  Engine::Console::SetStandardOutput(mStandardOutput);
}

void TestApp::WriteShippedVersion(const std::string& text) const {
  WriteFile(Package() / "version.txt", text);
}

void TestApp::WriteAppConfig(const std::string& text) const {
  WriteFile(Package() / "config" / "app_config.txt", text);
}

// For build 7 the file is assets/v7/version.txt below the data folder, in the folder that
// VersionFolder names when the options carry the same code.
void TestApp::WriteWritableVersion(std::int32_t builtInCode, const std::string& text) const {
  WriteFile(Data() / "assets" / ("v" + std::to_string(builtInCode)) / "version.txt", text);
}

// Adds to the package in memory, so it takes effect with the next write of the package. Each
// flavour is compiled separately, and sources that do not compile leave an empty asset beside the
// test failure.
void TestApp::SetScripts(const Sources& sources, const Engine::Script::SigningSecretKey* signer,
                         bool withSymbols) {
  using Engine::Script::PackageFlavour;
  // Assets are held as strings; building from the iterator range keeps zero bytes of the binary
  // package.
  auto text = [](const Engine::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); };
  AddAsset(kScriptBundle, "ils_d.txt",
           text(CompileScripts(sources, PackageFlavour::Stripped, signer)));
  if (withSymbols) {
    AddAsset(kScriptBundle, "ils_p.txt",
             text(CompileScripts(sources, PackageFlavour::Debug, signer)));
  }
}

void TestApp::WriteFile(const fs::path& path, const std::string& text) const {
  Engine::Testing::WriteFile(path, text);
}

// Reads the bundle from disk, so the package has to be written before.
std::string TestApp::ListItem(const std::string& bundle, std::int32_t versionCode) const {
  return TestPackage::ListItem(Package(), bundle, versionCode);
}

void TestApp::Launch() {
  Engine::ApplicationOptions options;
  options.package = Package();
  options.data = Data();
  options.developmentBuild = mOptions.developmentBuild;
  options.workerThreads = mOptions.workerThreads;
  // The profile is written anew at each launch, which is why SetDeviceProfile counts from the next
  // one.
  if (mOptions.device) {
    const fs::path profile = Root() / "device.json";
    WriteFile(profile, mOptions.device->dump());
    options.deviceProfile = profile;
  }
  auto app = Engine::Application::Create(options);
  // On failure this returns with mApp unchanged, which on a first launch means null; Launched and
  // Start rely on that.
  ASSERT_TRUE(app.Ok()) << app.Error().Message();
  mApp = std::move(*app);
  if (mOptions.services) mServices = Sdk::ServiceSimulator::Create(mApp->GetRuntime(), {});
  // The hook belongs to this application's runtime, so it is added again at every launch.
  if (mOptions.loop == FrameLoop::Host) {
    mApp->GetRuntime().AddHook(Engine::FramePhase::Update, "application root", HostUpdate);
    TickManager::Init();
  }
}

bool TestApp::Start() {
  WritePackage();
  Launch();
  // Launch cannot return its failure, so the pointer is tested before the resource manager starts.
  return mApp && ResManager::Init();
}

// The flag is kept in the options and holds for later launches too.
bool TestApp::Start(bool developmentBuild) {
  mOptions.developmentBuild = developmentBuild;
  return Start();
}

void TestApp::Frame(double seconds) {
  mApp->GetRuntime().Frame(seconds);
  StepLoop();
}

// Host returns at once because its hook has already run within the runtime's frame; running the
// updates here too would advance them twice.
void TestApp::StepLoop() {
  switch (mOptions.loop) {
    case FrameLoop::Runtime:
    case FrameLoop::Host: return;
    case FrameLoop::Pipeline: AppLoop::UpdatePipeline(); return;
    case FrameLoop::Resources:
      AppLoop::UpdatePipeline();
      ResManager::Update();
      AppLoop::InvokeUpdates();
      return;
    case FrameLoop::Root: assert(false && "the root's frames are RootTestApp's"); return;
  }
}

void TestApp::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

// Steps through Frame and not the runtime alone, so that StepLoop, overrides included, runs each
// time. At the default 1/60 second, 2000 frames are about 33 seconds of app time.
bool TestApp::RunUntil(const std::function<bool()>& done, int maxFrames) {
  return Engine::Testing::StepUntil(
      mApp->GetRuntime(), [this] { Frame(); }, done, maxFrames);
}

fs::path TestApp::VersionFolder() const {
  return Data() / "assets" / ("v" + std::to_string(mOptions.builtInVersionCode));
}

// Bundles are matched by the path they were opened under, which for a file of the package is
// whatever name the package gives that file.
std::vector<std::string> TestApp::OpenBundles() const {
  std::vector<std::string> names;
  for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) {
    for (const std::string& name : BundleNames()) {
      // A bundle opened from another path, such as a copy in the data folder, matches no package
      // file and is left out.
      auto file = mApp->GetPackage().OpenFile(*Engine::RelativePath::Parse("res/" + name));
      if (file && (*file)->Name() == bundle->GetPath()) names.push_back(name);
    }
  }
  // Sorted so that a test can compare with a fixed list, whatever the order of loading.
  std::sort(names.begin(), names.end());
  return names;
}

bool TestApp::Logged(const std::string& text) const {
  for (const auto& line : mLog->Lines()) {
    if (line.severity != Engine::LogSeverity::Message && line.text.find(text) != std::string::npos)
      return true;
  }
  return false;
}

std::size_t TestApp::ProblemCount() const {
  std::size_t count = 0;
  // Each comparison adds 1 or 0: three lines, one of them of Message severity, count 2.
  for (const auto& line : mLog->Lines()) count += line.severity != Engine::LogSeverity::Message;
  return count;
}

std::string TestApp::LogText() const {
  std::string text;
  for (const auto& line : mLog->Lines()) text += line.text + "\n";
  return text;
}

}  // namespace Framework::Testing
