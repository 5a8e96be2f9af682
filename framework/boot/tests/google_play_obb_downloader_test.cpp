/*
 * Tests how the expansion-file folder and paths are worked out, and how a download is handed to
 * Android. The simulated phone answers the Java queries for storage, package name and version,
 * from which the downloader builds its paths. For a fetch, key and salt go to the service class
 * first, then the activity gets a proxy that carries the reports back. The log sink, the build
 * settings and the manager's downloader are shared beyond one test, so the fixture and
 * ScopedDevice put them back.
 */
#include "framework/boot/google_play_obb_downloader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/platform/android_java_proxy.h"
#include "framework/app/build_settings.h"
#include "framework/boot/google_play_obb_download_manager.h"
#include "framework/boot/obb_download_callback_proxy.h"
#include "recording_callback.h"
#include "scoped_device.h"

namespace {

using BootTest::RecordingCallback;
using BootTest::ScopedDevice;
using Framework::GooglePlayObbDownloader;
using Framework::GooglePlayObbDownloadManager;

constexpr const char* kFolder = "/storage/emulated/0/Android/obb/com.tessarine.idle";
// The name is made of "main", the version code and the package name: version 12 gives
// main.12.com.tessarine.idle.obb inside the package's folder. The patch file differs in its first
// word.
constexpr const char* kMainFile =
    "/storage/emulated/0/Android/obb/com.tessarine.idle/main.12.com.tessarine.idle.obb";
constexpr const char* kPatchFile =
    "/storage/emulated/0/Android/obb/com.tessarine.idle/patch.12.com.tessarine.idle.obb";
// 40 hex digits for 20 bytes that count up from 0x00 to 0x13, so a cut or shifted salt shows in
// the last byte.
constexpr const char* kSaltHex = "000102030405060708090a0b0c0d0e0f10111213";

// The storage state goes between quotes, but methods is inserted as raw JSON and must be a
// complete array. Of the two expansion files, just the main one exists on this phone.
std::string Phone(const std::string& storageState = "mounted", const std::string& methods = "[]") {
  return R"({"app": {"packageName": "com.tessarine.idle", "versionCode": 12},
             "storage": {"state": ")" +
         storageState + R"(", "directory": "/storage/emulated/0"},
             "classes": ["com.tessarine.framework.obb.ExpansionDownloaderService"],
             "files": [")" +
         kMainFile + R"("], "methods": )" + methods + "}";
}

class ObbDownloaderTest : public ::testing::Test {
 protected:
  // Members are initialised before the constructor body runs, so the sink already exists here.
  ObbDownloaderTest() { Engine::Console::AddSink(log); }
  ~ObbDownloaderTest() override {
    Engine::Console::RemoveSink(log);
    // Drops settings a test made current, so that its key or salt cannot reach the next test.
    Framework::BuildSettings::ResetCurrent();
  }

  std::shared_ptr<Engine::CaptureSink> log = std::make_shared<Engine::CaptureSink>();
  GooglePlayObbDownloader downloader;
};

TEST_F(ObbDownloaderTest, PathsFollowTheStoresNamingAndTheFolderIsWorkedOutOnce) {
  ScopedDevice device(Phone());
  EXPECT_EQ(downloader.GetExpansionFilePath(), kFolder);
  EXPECT_EQ(downloader.GetMainOBBPath(), kMainFile);
  EXPECT_EQ(downloader.GetPatchOBBPath(), std::nullopt);
  // Added after a lookup that found nothing: a missing file must not be remembered as missing.
  device->AddFile(kPatchFile);
  EXPECT_EQ(downloader.GetPatchOBBPath(), kPatchFile);

  EXPECT_EQ(device->CallsOf("getExternalStorageDirectory").size(), 1u);
  EXPECT_EQ(device->CallsOf("getPackageName").size(), 1u);
  EXPECT_EQ(device->CallsOf("getPackageInfo").size(), 1u);
  // Folder, main file and two patch lookups make four calls. The storage state is asked for every
  // time because it can change, while the folder's parts above are fetched once.
  EXPECT_EQ(device->CallsOf("getExternalStorageState").size(), 4u);
}

TEST_F(ObbDownloaderTest, NothingWhileTheStorageIsNotMounted) {
  ScopedDevice device(Phone("unmounted"));
  EXPECT_EQ(downloader.GetExpansionFilePath(), std::nullopt);
  EXPECT_EQ(downloader.GetMainOBBPath(), std::nullopt);
  // The mount state is checked first, so the package name is not even asked for.
  EXPECT_TRUE(device->CallsOf("getPackageName").empty());
}

TEST_F(ObbDownloaderTest, APackageNameThatCouldLeaveTheFolderGivesNoPaths) {
  // The name becomes part of a path, so it must be a plain Java package name. The list covers
  // climbing out with "..", a slash, empty parts, a leading digit, a space and an empty name.
  for (const char* name : {"../../data", "com/tessarine", "com..idle", ".com", "com.", "1com.idle",
                           "com.idle obb", ""}) {
    ScopedDevice device(Phone("mounted", R"([{"class": "activity", "method": "getPackageName",
                                             "answer": ")" +
                                             std::string(name) + R"("}])"));
    // A new downloader for each name, so that nothing kept from an earlier one can decide the
    // result.
    GooglePlayObbDownloader fresh;
    EXPECT_EQ(fresh.GetExpansionFilePath(), std::nullopt) << name;
    EXPECT_EQ(fresh.GetMainOBBPath(), std::nullopt) << name;
    EXPECT_TRUE(log->Contains("the package name \"" + std::string(name) + "\" is not a Java"));
  }
}

TEST_F(ObbDownloaderTest, FetchHandsOverKeyAndSaltAndReportsThroughTheCallback) {
  Framework::BuildSettings settings;
  settings.ObbSalt = kSaltHex;
  Framework::BuildSettings::SetCurrent(settings);
  ScopedDevice device(Phone("mounted", R"([{"class": "activity", "method": "StartFetchOBB",
      "callbacks": [
        {"proxy": {"argument": 0}, "method": "OnDownloadProgress", "args": [50, 200, 1.5, 3]},
        {"after": 0, "proxy": {"argument": 0}, "method": "OnDownloadStateChanged", "args": [5]}]}])"));
  // Held in a variable to stay alive until the reports arrive: the proxy drops reports for a
  // callback that is gone.
  auto callback = std::make_shared<RecordingCallback>();
  downloader.SetPublicKey("MIIBIjANBgkq");
  downloader.FetchOBB(callback);

  const auto calls = device->Calls();
  // Exactly three calls, and in this order: the service class has to hold key and salt before the
  // activity starts the fetch.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].member, "BASE64_PUBLIC_KEY");
  EXPECT_EQ(calls[0].className, GooglePlayObbDownloader::kServiceClass);
  EXPECT_EQ(calls[0].args, std::vector<Engine::Value>{"MIIBIjANBgkq"});
  EXPECT_EQ(calls[1].member, "SALT");
  ASSERT_EQ(calls[1].args.size(), 1u);
  EXPECT_EQ(calls[1].args[0].AsBytes().size(), 20u);
  EXPECT_EQ(calls[1].args[0].AsBytes()[19], 0x13);
  EXPECT_EQ(calls[2].member, "StartFetchOBB");
  auto proxy = calls[2].args.at(0).AsObjectOf<Engine::AndroidJavaProxy>();
  ASSERT_TRUE(proxy);
  EXPECT_EQ(proxy->InterfaceName(), "com.tessarine.framework.obb.OBBDownloadCallback");

  // Nothing is reported while the fetch is being started. Both reports come with the next frame,
  // in the order of the script.
  EXPECT_TRUE(callback->reports.empty());
  device->BeginFrame();
  EXPECT_EQ(callback->reports, (std::vector<std::string>{"progress 50/200", "state 5"}));
  EXPECT_FALSE(log->Contains("The public key is not set"));
}

TEST_F(ObbDownloaderTest, AMissingKeyOrSaltIsReportedAndHandedOverAllTheSame) {
  ScopedDevice device(Phone());
  downloader.FetchOBB(std::make_shared<RecordingCallback>());
  bool keyLine = false;
  // Goes through the lines one by one because the severity counts as well as the text.
  for (const auto& line : log->Lines()) {
    keyLine = keyLine ||
              (line.severity == Engine::LogSeverity::Error &&
               line.text ==
                   "GooglePlayObbDownloader: The public key is not set - did you forget to set it "
                   "in the script?\n");
  }
  EXPECT_TRUE(keyLine);
  EXPECT_TRUE(log->Contains("ObbSalt is not 20 bytes"));
  EXPECT_EQ(device->CallsOf("BASE64_PUBLIC_KEY").at(0).args, std::vector<Engine::Value>{""});
  EXPECT_EQ(device->CallsOf("StartFetchOBB").size(), 1u);
}

TEST_F(ObbDownloaderTest, ClearHistoryGoesToTheActivity) {
  ScopedDevice device(Phone());
  downloader.ClearHistoryOBB();
  EXPECT_EQ(device->CallsOf("ClearHistoryOBB").size(), 1u);
}

TEST(GooglePlayObbDownloadManager, HandsOutOneDownloaderOnAndroidOnly) {
  {
    // The inner block ends this device before the phone is installed. ScopedDevice resets the
    // manager both times, so the answer for the desktop is not kept for the phone.
    ScopedDevice desktop(R"({"platform": "LinuxPlayer"})");
    EXPECT_FALSE(GooglePlayObbDownloadManager::IsDownloaderAvailable());
    EXPECT_EQ(GooglePlayObbDownloadManager::GetGooglePlayObbDownloader(), nullptr);
  }
  ScopedDevice phone(Phone());
  auto first = GooglePlayObbDownloadManager::GetGooglePlayObbDownloader();
  ASSERT_TRUE(first);
  EXPECT_EQ(GooglePlayObbDownloadManager::GetGooglePlayObbDownloader(), first);
  EXPECT_TRUE(GooglePlayObbDownloadManager::IsDownloaderAvailable());
  EXPECT_EQ(phone->CallsOf("").size(), 1u);  // android.os.Build, looked up once
}

}  // namespace
