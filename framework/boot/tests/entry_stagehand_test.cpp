/*
 * Runs the boot sequence against a simulated device and checks its dialogs, trace lines, settings
 * and Android calls. A JSON profile describes the phone, and scripted entries in it decide what
 * Java methods answer and which callbacks follow. Tests launch the profile, step whole frames and
 * click dialog buttons, because callbacks and several follow-up checks take effect only in a later
 * frame. The cases follow the order of the boot: expansion file, consent, storage permission,
 * network, then the update. Settings that should count in the first frame are written after the
 * launch and before that frame.
 */
#include "framework/boot/entry_stagehand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "boot_test_app.h"
#include "engine/scene/scene_manager.h"
#include "framework/app/app_entry.h"
#include "framework/app/build_settings.h"
#include "framework/input/android_back_manager.h"

namespace {

using BootTest::BootTestApp;
using Framework::AppEntry;
using Framework::EntryStagehand;
using Json = nlohmann::json;

// Both a complete trace line and the prefix of longer ones, which tests form by appending a suffix
// such as ".checkObbMainPath:".
const std::string kStart = "---------- EntryStagehand.StartObbDownloader";
constexpr const char* kOfferText =
    "The game will download the necessary expansion packs from the Play Store";

// Builds one script entry for a method of the activity. Null answers leave the "answers" key out
// altogether, while "callbacks" is present even when empty.
Json Method(const std::string& method, Json answers, Json callbacks = Json::array()) {
  Json entry = {{"class", "activity"}, {"method", method}, {"callbacks", std::move(callbacks)}};
  if (!answers.is_null()) entry["answers"] = std::move(answers);
  return entry;
}

// The fetch reports these steps, one frame after another.
Json FetchReports(const std::vector<Json>& steps) {
  // A step that carries "after" 0 arrives in the same frame as the step before it; a step without
  // it waits for the next frame.
  Json callbacks = Json::array();
  for (const Json& step : steps) {
    Json callback = step;
    // Aims the report at the object passed as argument 0 of StartFetchOBB, which is the download
    // callback.
    callback["proxy"] = {{"argument", 0}};
    callbacks.push_back(callback);
  }
  return Method("StartFetchOBB", nullptr, callbacks);
}

// The permission result comes back as a message to a named object, not as a return value, so a
// test can attach it to any scripted method.
Json PermissionAnswer() {
  return {{"message",
           {{"object", "EntryStagehand"}, {"method", "OnAndroidNativeRequestPermissionCallback"}}}};
}

// Works on its own copy and empties only the file list. Storage stays mounted, so the boot reaches
// the download offer and not the storage dialog.
Json WithoutExpansionFile(Json profile) {
  profile["files"] = Json::array();
  return profile;
}

class EntryStagehandTest : public ::testing::Test {
 protected:
  // Launches with consent given on an earlier run, and runs the first frame.
  void Boot(const Json& profile) {
    boot.Launch(profile);
    // Has to come before the first frame, since that frame would otherwise open the policy dialog
    // on a device that passes the expansion-file check.
    boot.Settings().SetInt(EntryStagehand::kUserAgreePolicyKey, 1);
    boot.Frame();
  }

  BootTestApp boot;
};

// Without Android the expansion-file step is skipped, but consent is still asked for. The app
// config is already there while the policy dialog is open; only the update waits for the answer.
TEST_F(EntryStagehandTest, NotOnAndroidTheGameStartsAtOnceAndConsentIsStored) {
  boot.Launch({{"platform", "LinuxPlayer"}});
  boot.Frame();
  EXPECT_TRUE(boot.Traced(kStart));
  // The Chinese text says that the current device is not an Android phone.
  EXPECT_TRUE(boot.Traced(kStart + " 检测到当前不是Android手机"));
  EXPECT_NE(AppEntry::AppConfig(), nullptr);
  EXPECT_EQ(boot.CallCount("ClearHistoryOBB"), 0u);

  ASSERT_TRUE(boot.PolicyShown());
  EXPECT_FALSE(boot.UpdateStarted());
  BootTestApp::Click(*boot.Policy().mConfirm);
  EXPECT_FALSE(boot.PolicyShown());
  EXPECT_EQ(boot.Settings().GetInt(EntryStagehand::kUserAgreePolicyKey), 1);
  EXPECT_TRUE(boot.UpdateStarted());
  EXPECT_FALSE(boot.AlertShown());
}

TEST_F(EntryStagehandTest, ExpansionFilePresentGoesStraightOnAndClearsTheHistoryOnce) {
  Boot(BootTestApp::Phone());
  EXPECT_FALSE(boot.AlertShown());
  EXPECT_FALSE(boot.PolicyShown());
  EXPECT_TRUE(boot.Traced(kStart + ".checkObbExpPath:" + BootTestApp::kExpansionFolder));
  EXPECT_TRUE(boot.Traced(kStart + ".checkObbMainPath:" + BootTestApp::kMainFile));
  EXPECT_TRUE(boot.UpdateStarted());
  // Extra frames show that the checks belong to a single pass: the call counts stay at 1 and do
  // not grow with each frame.
  boot.Frame(3);
  EXPECT_EQ(boot.CallCount("ClearHistoryOBB"), 1u);
  EXPECT_EQ(boot.CallCount("CheckStoragePermission"), 1u);

  EXPECT_EQ(boot.Device().SleepTimeout(), -1);
  // Opening another scene must not destroy the boot object, which still has frames to forward.
  Engine::SceneManager::Current()->OpenScene("Town");
  boot.Frame();
  EXPECT_FALSE(boot.Boot().IsDestroyed());
}

TEST_F(EntryStagehandTest, MissingExpansionFileIsOfferedFetchedAndThenTheGameStarts) {
  Json profile = WithoutExpansionFile(BootTestApp::Phone());
  // Three reports share the first frame: 50 of 200 gives 25%, a total of 0 gives 0% with no
  // division by zero, and state 6 leaves the download running. State 5 comes one frame later and
  // adds the main file in the same step, so the lookup that follows completion finds it.
  BootTestApp::Script(
      profile,
      FetchReports({{{"method", "OnDownloadProgress"}, {"args", {50, 200, 1.5, 3.0}}},
                    {{"after", 0}, {"method", "OnDownloadProgress"}, {"args", {7, 0, 0.0, 0.0}}},
                    {{"after", 0}, {"method", "OnDownloadStateChanged"}, {"args", {6}}},
                    {{"method", "OnDownloadStateChanged"},
                     {"args", {5}},
                     {"addFile", BootTestApp::kMainFile}}}));
  Boot(profile);
  ASSERT_TRUE(boot.AlertShown());
  EXPECT_TRUE(boot.Traced("---------- EntryStagehand.ShowNeedDownloadOBB"));
  EXPECT_EQ(boot.AlertContent(), kOfferText);
  EXPECT_EQ(boot.AlertConfirm(), "Confirm");
  EXPECT_EQ(boot.AlertCancel(), "Quit");
  // The config stays null until the file is there, which shows that the root has not started
  // behind the dialog.
  EXPECT_EQ(AppEntry::AppConfig(), nullptr);

  BootTestApp::Click(*boot.Alert().mConfirm);
  EXPECT_FALSE(boot.AlertShown());
  EXPECT_TRUE(boot.Traced("---------- EntryStagehand.GoFetchOBB"));
  EXPECT_EQ(boot.Device().CallsOf("BASE64_PUBLIC_KEY").at(0).args,
            std::vector<Engine::Value>{BootTestApp::kPublicKey});
  // Checks only the length of the salt, 20 bytes, and not its content.
  EXPECT_EQ(boot.Device().CallsOf("SALT").at(0).args.at(0).AsBytes().size(), 20u);

  boot.Frame();
  EXPECT_TRUE(boot.Traced("-----------  EntryStagehand.OnDownloadProgress 25%"));
  EXPECT_TRUE(boot.Traced("-----------  EntryStagehand.OnDownloadProgress 0%"));
  EXPECT_TRUE(boot.Traced("---------- EntryStagehand.OnDownloadStateChanged->6"));
  // State 6 is neither success nor failure, so no dialog returns and the root keeps waiting.
  EXPECT_FALSE(boot.AlertShown());
  EXPECT_EQ(AppEntry::AppConfig(), nullptr);

  boot.Frame();
  EXPECT_TRUE(boot.Traced("---------- EntryStagehand.OnDownloadStateChanged->5"));
  EXPECT_TRUE(boot.Traced(std::string("---------- EntryStagehand.Update.GetMainOBBPath:") +
                          BootTestApp::kMainFile));
  EXPECT_TRUE(boot.UpdateStarted());
  EXPECT_EQ(boot.CallCount("StartFetchOBB"), 1u);
}

TEST_F(EntryStagehandTest, QuitOnTheDownloadOfferEndsTheApp) {
  Boot(WithoutExpansionFile(BootTestApp::Phone()));
  BootTestApp::Click(*boot.Alert().mCancel);
  EXPECT_TRUE(boot.QuitRequested());
  EXPECT_FALSE(boot.AlertShown());
  EXPECT_EQ(boot.CallCount("StartFetchOBB"), 0u);
}

// Completion is reported in two successive frames. The first starts the game; the second is only
// logged, and the permission check count of 1 proves that the startup steps did not run twice.
TEST_F(EntryStagehandTest, ASecondCompletionDoesNotStartTheRootAgain) {
  Json profile = WithoutExpansionFile(BootTestApp::Phone());
  BootTestApp::Script(profile,
                      FetchReports({{{"method", "OnDownloadStateChanged"}, {"args", {5}}},
                                    {{"method", "OnDownloadStateChanged"}, {"args", {5}}}}));
  Boot(profile);
  BootTestApp::Click(*boot.Alert().mConfirm);
  boot.Frame(2);
  EXPECT_TRUE(boot.UpdateStarted());
  EXPECT_EQ(boot.CallCount("CheckStoragePermission"), 1u);
  EXPECT_TRUE(boot.Files().Logged("the game has started already"));
}

// A state number passed to OnDownloadStateChanged and the dialog text it must produce.
struct FailedDownload {
  int state;
  const char* message;
};

class DownloadFailureTest : public EntryStagehandTest,
                            public ::testing::WithParamInterface<FailedDownload> {};

// A failed state brings up a dialog with Retry as its only button, and Retry calls StartFetchOBB
// once more.
TEST_P(DownloadFailureTest, ShowsItsMessageAndRetryFetchesAgain) {
  Json profile = WithoutExpansionFile(BootTestApp::Phone());
  BootTestApp::Script(
      profile,
      FetchReports({{{"method", "OnDownloadStateChanged"}, {"args", {GetParam().state}}}}));
  Boot(profile);
  BootTestApp::Click(*boot.Alert().mConfirm);
  boot.Frame();
  ASSERT_TRUE(boot.AlertShown());
  EXPECT_TRUE(boot.Traced("---------- EntryStagehand.ShowDownloadOBBFailed"));
  EXPECT_EQ(boot.AlertContent(), GetParam().message);
  EXPECT_EQ(boot.AlertConfirm(), "Retry");
  EXPECT_FALSE(boot.CancelShown());

  BootTestApp::Click(*boot.Alert().mConfirm);
  // No frame runs after Retry, so the second fetch has not reported yet and the dialog is still
  // closed.
  EXPECT_FALSE(boot.AlertShown());
  EXPECT_EQ(boot.CallCount("StartFetchOBB"), 2u);
  EXPECT_FALSE(boot.UpdateStarted());
}

INSTANTIATE_TEST_SUITE_P(
    EndStates, DownloadFailureTest,
    ::testing::Values(FailedDownload{16,
                                     "Download failed because the resources could not be found"},
                      FailedDownload{17, "Download failed because the external storage is full"},
                      FailedDownload{18, "Download cancelled"},
                      FailedDownload{19, "Download failed"}));

// The parameter names the reason the fetch cannot start, and the test body turns it into a
// profile.
class FetchThatCannotStartTest : public EntryStagehandTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(FetchThatCannotStartTest, EndsInTheDownloadFailedDialogAndRetryEndsThereAgain) {
  Json profile = WithoutExpansionFile(BootTestApp::Phone());
  // The conversion to std::string makes this compare text; two const char pointers would compare
  // addresses.
  if (std::string(GetParam()) == "no plugin class") {
    profile.erase("classes");
  } else {
    // The scripted call throws, so the failure comes from the Java side, whereas the other case
    // has no classes to call at all.
    BootTestApp::Script(profile, {{"class", "activity"},
                                  {"method", "StartFetchOBB"},
                                  {"answer", {{"throw", "no downloader service"}}}});
  }
  Boot(profile);
  BootTestApp::Click(*boot.Alert().mConfirm);
  boot.Frame();
  ASSERT_TRUE(boot.AlertShown());
  EXPECT_TRUE(boot.Traced("---------- EntryStagehand.ShowDownloadOBBFailed"));
  EXPECT_EQ(boot.AlertContent(), "Download failed");
  EXPECT_EQ(boot.AlertConfirm(), "Retry");
  EXPECT_TRUE(boot.Files().Logged("the expansion-file download could not start"));

  // The cause is still in the profile, so Retry fails the same way and must end in the dialog
  // again, not in a silent stop.
  BootTestApp::Click(*boot.Alert().mConfirm);
  boot.Frame();
  EXPECT_TRUE(boot.AlertShown());
  EXPECT_EQ(boot.AlertContent(), "Download failed");
  EXPECT_FALSE(boot.UpdateStarted());
}

INSTANTIATE_TEST_SUITE_P(Causes, FetchThatCannotStartTest,
                         ::testing::Values("no plugin class", "the activity refuses"));

// The two storage answers are used in turn: "removed" for the first look brings up the dialog,
// "mounted" for the second lets the boot go on.
TEST_F(EntryStagehandTest, StorageNotMountedOffersTheSettingsAndIgnoreLooksAgain) {
  Json profile = BootTestApp::Phone();
  BootTestApp::Script(profile, {{"class", "android.os.Environment"},
                                {"method", "getExternalStorageState"},
                                {"answers", {"removed", "mounted"}}});
  Boot(profile);
  ASSERT_TRUE(boot.AlertShown());
  EXPECT_TRUE(boot.Traced(kStart + ".checkObbExpPath:"));
  EXPECT_EQ(boot.AlertContent(),
            "The game needs to have storage permissions to download expansion packs, go to "
            "settings?");
  EXPECT_EQ(boot.AlertConfirm(), "Confirm");
  EXPECT_EQ(boot.AlertCancel(), "Ignore");
  EXPECT_EQ(boot.CallCount("ClearHistoryOBB"), 0u);

  BootTestApp::Click(*boot.Alert().mConfirm);
  EXPECT_EQ(boot.CallCount("GoAppSetting"), 1u);
  // Confirm opens the settings page but keeps the dialog up, so the player still has it on return.
  // Only the other button looks at the storage again.
  EXPECT_TRUE(boot.AlertShown());

  BootTestApp::Click(*boot.Alert().mCancel);
  EXPECT_FALSE(boot.AlertShown());
  boot.Frame();
  // Counts the bare start line only: each of the two passes also traces longer lines with the same
  // beginning, which would push the count past 2.
  EXPECT_EQ(boot.TraceCount(kStart), 2u);
  EXPECT_EQ(boot.CallCount("ClearHistoryOBB"), 1u);
  EXPECT_TRUE(boot.UpdateStarted());
}

TEST_F(EntryStagehandTest, IgnoreWhileStillNotMountedShowsTheDialogAgain) {
  Json profile = BootTestApp::Phone();
  // A fixed state in place of scripted answers, so each look finds the storage missing and the
  // dialog is shown a second time.
  profile["storage"]["state"] = "removed";
  Boot(profile);
  BootTestApp::Click(*boot.Alert().mCancel);
  boot.Frame();
  EXPECT_EQ(boot.TraceCount("---------- EntryStagehand.ShowUnavailableExternalStorage"), 2u);
  EXPECT_TRUE(boot.AlertShown());
  EXPECT_TRUE(boot.CancelShown());
}

TEST_F(EntryStagehandTest, PolicyDeclinedEndsTheApp) {
  // Launches directly because Boot would store the consent and the policy dialog would not appear.
  boot.Launch(BootTestApp::Phone());
  boot.Frame();
  ASSERT_TRUE(boot.PolicyShown());
  BootTestApp::Click(*boot.Policy().mCancel);
  EXPECT_TRUE(boot.QuitRequested());
  // Declining stores nothing that counts as consent; the value stays 0.
  EXPECT_EQ(boot.Settings().GetInt(EntryStagehand::kUserAgreePolicyKey), 0);
  EXPECT_FALSE(boot.UpdateStarted());
}

// Walks through three dialogs while the permission stays refused. The explanation,
// storage_access_4, leads to the first request. After it the rationale check answers true, giving
// storage_access_6 and a second request; then it answers false, giving storage_access_1, which
// offers a second button.
TEST_F(EntryStagehandTest, PermissionRefusedOnceThenForGood) {
  Json profile = BootTestApp::Phone();
  BootTestApp::Script(profile, Method("CheckStoragePermission", {false}));
  BootTestApp::Script(profile, Method("CheckShouldShowRationale", {true, false}));
  BootTestApp::Script(profile, Method("RequestStoragePermission", nullptr, {PermissionAnswer()}));
  Boot(profile);
  ASSERT_TRUE(boot.AlertShown());
  EXPECT_EQ(boot.AlertContent(), "storage_access_4");
  EXPECT_EQ(boot.AlertConfirm(), "storage_access_5");
  EXPECT_FALSE(boot.CancelShown());
  // The key is set once the explanation is shown. With it already set, as in LastDialogTest, the
  // explanation is skipped.
  EXPECT_EQ(boot.Settings().GetInt(EntryStagehand::kStoragePermissionTipsKey), 1);

  BootTestApp::Click(*boot.Alert().mConfirm);
  EXPECT_FALSE(boot.AlertShown());
  EXPECT_EQ(boot.CallCount("RequestStoragePermission"), 1u);
  boot.Frame();
  ASSERT_TRUE(boot.AlertShown());
  EXPECT_EQ(boot.AlertContent(), "storage_access_6");
  EXPECT_EQ(boot.AlertConfirm(), "storage_access_7");
  EXPECT_FALSE(boot.CancelShown());

  BootTestApp::Click(*boot.Alert().mConfirm);
  EXPECT_EQ(boot.CallCount("RequestStoragePermission"), 2u);
  // The answer to a request is delivered in the next frame, so the dialog changes only after this
  // step.
  boot.Frame();
  EXPECT_EQ(boot.AlertContent(), "storage_access_1");
  EXPECT_EQ(boot.AlertConfirm(), "storage_access_3");
  EXPECT_EQ(boot.AlertCancel(), "storage_access_2");
  EXPECT_TRUE(boot.CancelShown());
  EXPECT_FALSE(boot.UpdateStarted());
}

TEST_F(EntryStagehandTest, AnAnswerNobodyAskedForIsIgnored) {
  Json profile = BootTestApp::Phone();
  // Hangs the permission answer on ClearHistoryOBB, a call the boot makes anyway, so the message
  // arrives although RequestStoragePermission was not called.
  BootTestApp::Script(profile, Method("ClearHistoryOBB", nullptr, {PermissionAnswer()}));
  Boot(profile);
  EXPECT_TRUE(boot.UpdateStarted());
  boot.Frame();
  EXPECT_TRUE(boot.Files().Logged("OnAndroidNativeRequestPermissionCallback without a request"));
  // Still 1: the stray answer did not trigger another permission check.
  EXPECT_EQ(boot.CallCount("CheckStoragePermission"), 1u);
}

// One dialog and one of its two buttons. The function alters a normal phone profile so that the
// boot stops at that dialog, and the three texts are what it must show.
struct GoingOn {
  // Becomes part of the test name, so it must be unique in the suite and use only letters, digits
  // and underscores.
  const char* name;
  std::function<void(Json&)> device;
  const char* content;
  const char* confirm;
  const char* cancel;
  bool pressConfirm;
};

class LastDialogTest : public EntryStagehandTest, public ::testing::WithParamInterface<GoingOn> {};

// The dialogs that end the checks: either answer goes on to the update, confirm also opens
// the app's settings page.
TEST_P(LastDialogTest, BothAnswersGoOn) {
  Json profile = BootTestApp::Phone();
  GetParam().device(profile);
  boot.Launch(profile);
  boot.Settings().SetInt(EntryStagehand::kUserAgreePolicyKey, 1);
  // Without this the refused permission would first bring up the explanation, storage_access_4,
  // and not the dialog under test.
  boot.Settings().SetInt(EntryStagehand::kStoragePermissionTipsKey, 1);
  boot.Frame();
  ASSERT_TRUE(boot.AlertShown());
  EXPECT_EQ(boot.AlertContent(), GetParam().content);
  EXPECT_EQ(boot.AlertConfirm(), GetParam().confirm);
  EXPECT_EQ(boot.AlertCancel(), GetParam().cancel);
  EXPECT_FALSE(boot.UpdateStarted());

  BootTestApp::Click(GetParam().pressConfirm ? *boot.Alert().mConfirm : *boot.Alert().mCancel);
  // The boot goes on after the click, so the update is checked only once another frame has run.
  boot.Frame();
  EXPECT_FALSE(boot.AlertShown());
  EXPECT_TRUE(boot.UpdateStarted());
  EXPECT_EQ(boot.CallCount("GoAppSetting"), GetParam().pressConfirm ? 1u : 0u);
}

// With no permission and no rationale to show, the boot offers the settings page. If the tips key
// is not set, the explanation comes first.
void NoPermission(Json& profile) {
  BootTestApp::Script(profile, Method("CheckStoragePermission", {false}));
  BootTestApp::Script(profile, Method("CheckShouldShowRationale", {false}));
}

// Leaves the storage and the permission as they are, so the network check is the one that stops
// the boot.
void NoNetwork(Json& profile) {
  profile["device"]["reachability"] = "NotReachable";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastDialogTest,
    ::testing::Values(GoingOn{"PermissionConfirm", NoPermission, "storage_access_1",
                              "storage_access_3", "storage_access_2", true},
                      GoingOn{"PermissionCancel", NoPermission, "storage_access_1",
                              "storage_access_3", "storage_access_2", false},
                      GoingOn{"NetworkConfirm", NoNetwork, "network_access_1", "network_access_3",
                              "network_access_2", true},
                      GoingOn{"NetworkCancel", NoNetwork, "network_access_1", "network_access_3",
                              "network_access_2", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Mobile data counts as a connection; unlike "NotReachable", it brings up no network dialog.
TEST_F(EntryStagehandTest, OverMobileDataTheUpdateStartsWithoutADialog) {
  Json profile = BootTestApp::Phone();
  profile["device"]["reachability"] = "ReachableViaCarrierDataNetwork";
  Boot(profile);
  EXPECT_FALSE(boot.AlertShown());
  EXPECT_TRUE(boot.UpdateStarted());
}

// Builds a whole profile, unlike GoingOn, whose function alters an existing one.
struct BackKeyCase {
  const char* name;
  std::function<Json()> device;
};

class BackKeyTest : public EntryStagehandTest, public ::testing::WithParamInterface<BackKeyCase> {};

// The boot dialogs have no close button: the back key is swallowed.
TEST_P(BackKeyTest, IsSwallowedByTheBootDialogs) {
  boot.Launch(GetParam().device());
  boot.Settings().SetInt(EntryStagehand::kUserAgreePolicyKey, 1);
  // Counts back presses that get past the dialog. The action is registered before the dialog
  // opens, so it would run if the dialog let the key through.
  int below = 0;
  Framework::AndroidBackManager::RegisterAction(
      std::make_shared<Framework::AndroidBackAction>([&below] { ++below; }));
  boot.Frame();
  ASSERT_TRUE(boot.AlertShown());
  const std::string content = boot.AlertContent();
  boot.PressBack();
  EXPECT_TRUE(boot.AlertShown());
  EXPECT_EQ(boot.AlertContent(), content);
  EXPECT_EQ(below, 0);
  EXPECT_FALSE(boot.QuitRequested());
  // A sum of 0 means that the back key did not act as Confirm in either case: no download and no
  // permission request was started.
  EXPECT_EQ(boot.CallCount("StartFetchOBB") + boot.CallCount("RequestStoragePermission"), 0u);
}

// The test leaves the tips key unset, so NoPermission leads to the explanation dialog here.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, BackKeyTest,
    ::testing::Values(BackKeyCase{"DownloadOffer",
                                  [] { return WithoutExpansionFile(BootTestApp::Phone()); }},
                      BackKeyCase{"StorageExplanation",
                                  [] {
                                    Json profile = BootTestApp::Phone();
                                    NoPermission(profile);
                                    return profile;
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The loading screen outlasts the boot checks and goes away only when AppSetupCompleted is raised.
TEST_F(EntryStagehandTest, AppSetupCompletedHidesTheLoadingScreen) {
  Boot(BootTestApp::Phone());
  Engine::SceneObject& loading = *boot.Stagehand().mLoading;
  EXPECT_TRUE(loading.IsActiveSelf());
  AppEntry::AppSetupCompleted.Invoke();
  EXPECT_FALSE(loading.IsActiveSelf());
}

TEST_F(EntryStagehandTest, AMissingPublicKeyIsReportedWhenFetching) {
  // Installs settings without a public key before the boot, so that the fetch finds none.
  Framework::BuildSettings::SetCurrent(Framework::BuildSettings{});
  Boot(WithoutExpansionFile(BootTestApp::Phone()));
  BootTestApp::Click(*boot.Alert().mConfirm);
  EXPECT_TRUE(boot.Traced(
      "GooglePlayObbDownloader: The public key is not set - did you forget to set it in the "
      "script?\n"));
  EXPECT_EQ(boot.Device().CallsOf("BASE64_PUBLIC_KEY").at(0).args, std::vector<Engine::Value>{""});
  // The missing key is traced but does not hold back the fetch.
  EXPECT_EQ(boot.CallCount("StartFetchOBB"), 1u);
}

TEST_F(EntryStagehandTest, AStartupThatFailsStopsTheBootWithOneClearLine) {
  // Has to happen before the launch, so that the startup finds its config file gone.
  std::filesystem::remove(boot.Files().Package() / "config" / "app_config.txt");
  boot.Launch(BootTestApp::Phone());
  // Consent is not stored here, so a boot that carried on would show the policy dialog. Three
  // frames give it time to do so.
  boot.Frame(3);
  EXPECT_TRUE(boot.Files().Logged("Boot stopped: "));
  EXPECT_FALSE(boot.PolicyShown());
  EXPECT_FALSE(boot.AlertShown());
  EXPECT_EQ(boot.CallCount("CheckStoragePermission"), 0u);
  EXPECT_FALSE(boot.UpdateStarted());
}

// The download offer holds back the game, yet registered updates still run: three frames give
// exactly three calls of each kind, the first frame included.
TEST_F(EntryStagehandTest, ForwardsTheFrameToTheRootFromTheFirstFrameOn) {
  boot.Launch(WithoutExpansionFile(BootTestApp::Phone()));
  int updates = 0;
  int lateUpdates = 0;
  AppEntry::RegisterUpdate([&updates] { ++updates; });
  AppEntry::RegisterLateUpdate([&lateUpdates] { ++lateUpdates; });
  boot.Frame(3);
  EXPECT_TRUE(boot.AlertShown());
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(lateUpdates, 3);
}

}  // namespace
