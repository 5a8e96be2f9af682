/*
 * Builds a throwaway package on disk, runs an application on it and clears the framework's static
 * state around each run. Assets are first collected in memory, then WriteBundles turns them into
 * bundles with a manifest and a file list, and Launch opens the result. Frame and RunUntil use the
 * launched application, so Launch has to come before them. A capturing log sink lives as long as
 * the object and answers Logged and ProblemCount.
 */
#include "app_test_app.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/testing/step_until.h"
#include "framework/app/app_entry.h"
#include "framework/app/common_alert.h"
#include "framework/audio/audio_manager.h"
#include "framework/host/interpreter_entry.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/string_table.h"
#include "framework/input/android_back_manager.h"
#include "framework/input/screen_input_handler.h"
#include "framework/net/network_manager.h"
#include "framework/res/prefab_pool.h"
#include "framework/res/res_define.h"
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
#include "framework/services/timer_manager.h"

namespace AppTest {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs in the constructor as well as in the destructor, so each call here has to accept a manager
// that was never started or is already torn down.
void AppTestApp::ResetFramework() {
  Framework::InterpreterEntry::Destroy();
  Framework::AppEntry::Reset();
  Framework::AudioManager::Destroy();
  Framework::PrefabPool::Destroy();
  Framework::StringTable::Destroy();
  Framework::I18nManager::Destroy();
  Framework::ScreenInputHandler::Destroy();
  Framework::AndroidBackManager::Clear();
  Framework::TimerManager::Destroy();
  Framework::ResManager::Reset();
  Framework::ResFileInfoCache::Reset();
  Framework::ResHelper::SetBuiltInVersionCode(0);
  Framework::NetworkManager::Destroy();
  Framework::OfflineTimer::Reset();
  Framework::LocalStorage::Detach();
  Framework::CommonAlert::Instance.reset();
  Framework::Sdk::AdManager::Inst()->Destroy();
  Framework::Sdk::InterstitialAdManager::Inst()->Destroy();
  Framework::Sdk::SplashAdManager::Inst()->Destroy();
  Framework::Sdk::PushNotificationManager::Inst()->Destroy();
  Framework::Sdk::AnalyticsManager::Inst()->Destroy();
  Framework::Sdk::CrashReportManager::Inst()->Destroy();
}

AppTestApp::AppTestApp() : mLog(std::make_shared<Engine::CaptureSink>()) {
  static int sCount = 0;
  // Gtest has a current test only while one is running, so an AppTestApp must not be built as a
  // global or in suite-wide set-up, where this pointer is null.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps parallel test programs apart and the counter keeps several apps of one
  // test apart: process 42 gets app_test_42_Name_1 and then app_test_42_Name_2.
  mRoot = fs::temp_directory_path() / ("app_test_" + std::to_string(getpid()) + "_" + test->name() +
                                       "_" + std::to_string(++sCount));
  // Process ids are reused, so a folder of the same name may be left over from an earlier run.
  fs::remove_all(mRoot);
  fs::create_directories(Package() / "res");
  // The sink is added before the reset, so whatever the reset logs is captured and counted too.
  Engine::Console::AddSink(mLog);
  ResetFramework();
}

AppTestApp::~AppTestApp() {
  // The managers are reset while the application and the services still exist, so they can let go
  // of what they hold from them.
  ResetFramework();
  // The list of loaded bundles is static, so bundles left in it would still be there for the next
  // test in this process.
  for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
  // The simulator was created on the application's runtime and is therefore released before the
  // application.
  mServices.reset();
  mApp.reset();
  Engine::Console::RemoveSink(mLog);
  // With an error code remove_all reports failure without throwing, so a folder that cannot be
  // deleted does not end the destructor with an exception.
  std::error_code ignored;
  fs::remove_all(mRoot, ignored);
}

void AppTestApp::AddAsset(const std::string& bundle, const std::string& asset,
                          const std::string& content) {
  // Only stored in memory; it reaches the disk with the next WriteBundles. Adding the same asset
  // to the same bundle again replaces its text.
  mBundles[bundle][asset] = content;
}

void AppTestApp::WriteShippedVersion(const std::string& text) {
  WriteFile(Package() / "version.txt", text);
}

void AppTestApp::WriteAppConfig(const std::string& text) {
  WriteFile(Package() / "config" / "app_config.txt", text);
}

void AppTestApp::WriteWritableVersion(std::int32_t builtInCode, const std::string& text) {
  // For code 12 the file is assets/v12/version.txt below the data folder.
  WriteFile(Data() / "assets" / ("v" + std::to_string(builtInCode)) / "version.txt", text);
}

void AppTestApp::WriteBundles() {
  Json items = Json::array();
  for (const auto& [bundle, entries] : mBundles) {
    for (const auto& [asset, content] : entries) {
      items.push_back({{"AssetName", asset}, {"AssetBundleName", bundle}});
    }
  }
  // The manifest goes into a copy, after the items were collected. It therefore does not list
  // itself, and mBundles stays unchanged for a further call.
  auto bundles = mBundles;
  // The JSON library reads a braced list of pairs that start with a string as an object, and {14}
  // as an array of one number.
  bundles[std::string(Framework::ResDefine::ResManifestBundleName)]["res_manifest.sco"] =
      Json{{"$type", "Framework.ResManifest"}, {"Items", items}, {"SupportLanguages", {14}}}.dump();
  Json files = Json::array();
  for (const auto& [bundle, entries] : bundles) {
    Engine::BundleWriter writer;
    // A failed ASSERT leaves only this function. The test is marked as failed but goes on, with no
    // res_list.txt written by this call.
    for (const auto& [entry, content] : entries) ASSERT_TRUE(writer.Add(entry, content).Ok());
    const fs::path file = Package() / "res" / bundle;
    ASSERT_TRUE(writer.WriteTo(file).Ok());
    // The entry is made after WriteTo because file_size needs the finished file. The bundle name
    // also serves as its path and its hash, so the hash does not follow the content.
    files.push_back({{"Name", bundle},
                     {"FilePath", bundle},
                     {"Hash", bundle},
                     {"FileLength", fs::file_size(file)},
                     {"VersionCode", 1}});
  }
  WriteFile(Package() / "res" / "res_list.txt", Json{{"Items", files}}.dump());
}

void AppTestApp::WriteStandardPackage() {
  WriteShippedVersion(R"({"VersionName":"1.0.3","VersionCode":12})");
  // AppId is "idle" here and "settings-app" in the settings asset, so a test can tell which of the
  // two records a value came from.
  WriteAppConfig(
      R"({"AppId":"idle","ChannelId":"google","VersionServerUrl":["http://v1","http://v2"],
                     "DataCenterServerUrl":"http://127.0.0.1:1/game","community":1,
                     "ShowPolicy":true,"PolicyUrl":"http://policy","Unknown":3})");
  AddAsset("settings.bundle", "app_settings.sco", R"({"$type":"Framework.AppSettings",
      "IsDebug":true,"AppId":"settings-app","StoreRateUsURL":"market://idle",
      "Sdk":{"UsedAdSDKIndex":1,"AdSdks":[{"AgentName":"Framework.Sdk.AdAgentA"},
             {"AgentName":"Framework.Sdk.AdAgentIronSource","AppId":"key",
              "TestDeviceIds":["d1","d2"]}],
             "PushNotifications":[{"AgentName":"Framework.Sdk.PushNotificationAgentLocal",
                                   "ChannelName":"n","ChannelDesc":"d"}]}})");
  AddAsset("tables.bundle", "data_table/strings.txt", R"([{"Id":"hello","String":"Hello"}])");
  // Comes last because it packs what has been added so far; assets that a test added earlier go
  // into the same package.
  WriteBundles();
}

void AppTestApp::Launch() {
  Engine::ApplicationOptions options;
  options.package = Package();
  options.data = Data();
  options.workerThreads = 1;
  auto app = Engine::Application::Create(options);
  // On failure this returns from Launch alone and mApp stays null, so a test must not go on to
  // Frame.
  ASSERT_TRUE(app.Ok()) << app.Error().Message();
  mApp = std::move(*app);
  mServices = Framework::Sdk::ServiceSimulator::Create(mApp->GetRuntime(), {});
}

void AppTestApp::Frame() {
  // Each frame is a fixed sixtieth of a second whatever the real time, so the 500 frames RunUntil
  // allows by default are about 8.3 seconds of app time. FixedUpdate is not part of a frame.
  mApp->GetRuntime().Frame(1.0 / 60.0);
  Framework::AppEntry::Update();
  Framework::AppEntry::LateUpdate();
}

bool AppTestApp::RunUntil(const std::function<bool()>& done, int maxFrames) {
  return Engine::Testing::StepUntil(mApp->GetRuntime(), [this] { Frame(); }, done, maxFrames);
}

bool AppTestApp::Logged(const std::string& text) const {
  for (const auto& line : mLog->Lines()) {
    // Plain messages are skipped, so a text that was logged only as information gives false.
    if (line.severity != Engine::LogSeverity::Message && line.text.find(text) != std::string::npos)
      return true;
  }
  return false;
}

std::size_t AppTestApp::ProblemCount() const {
  std::size_t count = 0;
  // The comparison adds 1 for each line that is not a plain message and 0 otherwise.
  for (const auto& line : mLog->Lines()) count += line.severity != Engine::LogSeverity::Message;
  return count;
}

void AppTestApp::WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the caller continues. An existing file is replaced.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace AppTest
