/*
 * Takes the app from the boot scene to the update check: expansion files first, then the
 * application root, the policy consent, the storage permission and the network. Each step either
 * calls the next one or shows a dialog whose buttons do, so a dialog that cannot be shown ends the
 * boot with an error in the log. The same alert serves all dialogs except the policy, which is why
 * it is closed before the next step runs. The component also passes its frame and application
 * events on to AppEntry.
 */
#include "framework/boot/entry_stagehand.h"

#include <cassert>
#include <limits>
#include <utility>

#include "engine/app/application.h"
#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/loop/runtime.h"
#include "engine/platform/android_java_exception.h"
#include "engine/platform/platform.h"
#include "engine/scene/clone_map.h"
#include "framework/app/app_entry.h"
#include "framework/app/build_settings.h"
#include "framework/boot/device_info.h"
#include "framework/boot/google_play_obb_download_manager.h"
#include "framework/update/update_checker.h"

ENGINE_REGISTER(Framework::EntryStagehand, "Framework.EntryStagehand", Framework,
                .Base<Engine::Component>().Implements<Framework::IGooglePlayObbDownloadCallback>())
ENGINE_FIELDS(Framework::EntryStagehand)

namespace Framework {

namespace {

// Store downloader states that end a fetch.
constexpr int kStateCompleted = 5;
constexpr int kStateFetchingUrlFailed = 16;
constexpr int kStateStorageFull = 17;
constexpr int kStateCancelled = 18;
constexpr int kStateFailed = 19;
constexpr const char* kDownloadFailedText = "Download failed";

constexpr std::string_view kUnavailableStorageText =
    "The game needs to have storage permissions to download expansion packs, go to settings?";
constexpr std::string_view kNeedDownloadText =
    "The game will download the necessary expansion packs from the Play Store";

void Trace(std::string_view line) {
  Engine::Console::Log("---------- EntryStagehand." + std::string(line));
}

// Needs a current application; the assert stops a debug build that calls it without one.
Engine::StoredSettings& Settings() {
  Engine::Application* app = Engine::Application::Current();
  assert(app && "the boot flow runs inside an application");
  return *app->GetSettings();
}

// Progress x 100 / total, toward zero, 0 for a total of 0. Only sizes far beyond any real
// download overflow the 64-bit product; they get the nearest percentage instead.
std::int64_t DownloadPercent(std::int64_t progress, std::int64_t total) {
  if (total == 0) return 0;
  std::int64_t scaled = 0;
  // The usual way stays in whole numbers: 50 of 200 gives 5000 / 200 = 25. The builtin reports
  // whether progress x 100 still fits in 64 bits.
  if (!__builtin_mul_overflow(progress, std::int64_t{100}, &scaled)) return scaled / total;
  const long double percent = static_cast<long double>(progress) * 100.0L / total;
  constexpr auto kMax = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
  // The bounds are checked before the cast, because converting a floating value outside the
  // integer's range is undefined. The comparison includes equality, since the maximum can round up
  // to 2^63 where long double is no wider than double.
  if (percent >= kMax) return std::numeric_limits<std::int64_t>::max();
  if (percent <= -kMax) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(percent);
}

}  // namespace

// Copies the settings and the references only. The downloader and the flags for a started game and
// an awaited permission are left out, so a copy does not take over how far the original's boot has
// come.
EntryStagehand::EntryStagehand(const EntryStagehand& other)
    : ComponentOf(other),
      IGooglePlayObbDownloadCallback(other),
      SleepTimeout(other.SleepTimeout),
      mAlert(other.mAlert),
      mLoading(other.mLoading),
      mPolicyAlert(other.mPolicyAlert) {}

void EntryStagehand::Fields(Engine::RecordFields<EntryStagehand>& fields) {
  fields.Field("SleepTimeout", &EntryStagehand::SleepTimeout)
      .Field("mAlert", &EntryStagehand::mAlert)
      .Field("mLoading", &EntryStagehand::mLoading)
      .Field("mPolicyAlert", &EntryStagehand::mPolicyAlert);
}

// The copy constructor leaves these three pointing where the original points, so a cloned boot
// object needs them passed through the map. A new reference field has to be added here, in Fields
// and in the copy constructor.
void EntryStagehand::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(mAlert);
  map.Remap(mLoading);
  map.Remap(mPolicyAlert);
}

void EntryStagehand::Awake() {
  // The boot object has to outlive the boot scene, because it keeps driving AppEntry afterwards.
  GetSceneObject()->DontDestroyOnLoad();
  Engine::Platform& platform = Engine::Platform::Current();
  platform.SetSleepTimeout(SleepTimeout);
  // The receiver is held by the platform, so it gets a weak pointer and does not keep the
  // component alive.
  std::weak_ptr<EntryStagehand> self = std::static_pointer_cast<EntryStagehand>(shared_from_this());
  platform.Android().SetMessageReceiver(
      std::string(kMessageObjectName),
      [self](const std::string& method, const std::string& argument) {
        auto alive = self.lock();
        // Someone else may still hold the component after it was destroyed, so a successful lock
        // alone is not enough.
        if (!alive || alive->IsDestroyed()) return;
        if (method == "OnAndroidNativeRequestPermissionCallback") {
          alive->OnAndroidNativeRequestPermissionCallback(argument);
        } else {
          Engine::Console::LogWarning("EntryStagehand: unknown message " + method + " ignored");
        }
      });
}

void EntryStagehand::Start() {
  StartObbDownloader();
}

// Runs from the first frame on, also while a boot dialog is open and the root has not been started
// yet.
void EntryStagehand::Update() {
  AppEntry::Update();
}

void EntryStagehand::FixedUpdate() {
  AppEntry::FixedUpdate();
}

void EntryStagehand::LateUpdate() {
  AppEntry::LateUpdate();
}

void EntryStagehand::OnApplicationFocus(bool focus) {
  AppEntry::OnApplicationFocus(focus);
}

void EntryStagehand::OnApplicationPause(bool pause) {
  AppEntry::OnApplicationPause(pause);
}

void EntryStagehand::OnApplicationQuit() {
  AppEntry::OnApplicationQuit();
}

void EntryStagehand::OnDestroy() {
  // Clears the receiver that Awake registered under the same name.
  Engine::Platform::Current().Android().SetMessageReceiver(std::string(kMessageObjectName),
                                                           nullptr);
  AppEntry::AppSetupCompleted.RemoveAll(
      Engine::Delegate<void()>::Bind(this, &EntryStagehand::AppSetupCompleted));
}

// Entry to the boot, and run again each time the user ignores the storage dialog. Without a
// downloader the game starts directly; with one, a missing expansion path leads to the storage
// dialog and a missing main file to the download dialog.
void EntryStagehand::StartObbDownloader() {
  Trace("StartObbDownloader");
  if (!GooglePlayObbDownloadManager::IsDownloaderAvailable()) {
    Trace("StartObbDownloader 检测到当前不是Android手机");
    StartGame();
    return;
  }
  // Kept in a member, so a second pass and the fetch use the same downloader.
  if (!_obbDownloader) _obbDownloader = GooglePlayObbDownloadManager::GetGooglePlayObbDownloader();
  if (!_obbDownloader) {
    Trace("StartObbDownloader _obbDownloader为空，直接进入游戏");
    StartGame();
    return;
  }
  _obbDownloader->SetPublicKey(BuildSettings::Current().ObbPublicKey);
  const std::optional<std::string> expansionPath = _obbDownloader->GetExpansionFilePath();
  Trace("StartObbDownloader.checkObbExpPath:" + expansionPath.value_or(""));
  // No path at all is treated as storage that cannot be reached, which a download could not solve,
  // so it is checked before the main file.
  if (!expansionPath) {
    ShowUnavailableExternalStorage();
    return;
  }
  _obbDownloader->ClearHistoryOBB();
  const std::optional<std::string> mainPath = _obbDownloader->GetMainOBBPath();
  Trace("StartObbDownloader.checkObbMainPath:" + mainPath.value_or(""));
  if (!mainPath) {
    ShowNeedDownloadOBB();
    return;
  }
  StartGame();
}

// The expansion-file dialogs come before the string table, so their texts are fixed labels.
void EntryStagehand::ShowUnavailableExternalStorage() {
  Trace("ShowUnavailableExternalStorage");
  if (!HasAlert("ShowUnavailableExternalStorage")) return;
  mAlert->SetContentLabel(std::string(kUnavailableStorageText))
      .SetConfirmTextLabel("Confirm")
      .SetCancelTextLabel("Ignore");
  // Confirm opens the device settings and does not advance the boot. Only the other button does,
  // by running the check again; if the path is still missing, the same dialog comes back.
  mAlert->Show(&DeviceInfo::GoAppSetting, AfterAlertCloses(&EntryStagehand::StartObbDownloader), {},
               true);
}

void EntryStagehand::ShowNeedDownloadOBB() {
  Trace("ShowNeedDownloadOBB");
  if (!HasAlert("ShowNeedDownloadOBB")) return;
  mAlert->SetContentLabel(std::string(kNeedDownloadText))
      .SetConfirmTextLabel("Confirm")
      .SetCancelTextLabel("Quit");
  // There is no way on without the files: the user either downloads them or quits.
  mAlert->Show(CloseAlertThen(&EntryStagehand::GoFetchOBB), &AppEntry::Quit, {}, true);
}

void EntryStagehand::ShowDownloadOBBFailed(std::string message) {
  Trace("ShowDownloadOBBFailed");
  if (!HasAlert("ShowDownloadOBBFailed")) return;
  mAlert->SetContentLabel(std::move(message)).SetConfirmTextLabel("Retry");
  // Only a retry is offered, with no handler for a cancel. A fetch that fails again comes back to
  // this dialog.
  mAlert->Show(CloseAlertThen(&EntryStagehand::GoFetchOBB), {}, {}, true);
}

void EntryStagehand::ShowDownloadOBBFinish() {
  // The path is read for the trace alone; the game starts whatever it is.
  const std::optional<std::string> mainPath =
      _obbDownloader ? _obbDownloader->GetMainOBBPath() : std::nullopt;
  Trace("Update.GetMainOBBPath:" + mainPath.value_or(""));
  StartGame();
}

// A fetch that cannot start (the downloader's plugin class missing from the app, the activity
// refusing the call) would report nothing ever; it ends as a failed download, whose dialog
// offers the retry.
void EntryStagehand::GoFetchOBB() {
  Trace("GoFetchOBB");
  auto self = std::static_pointer_cast<EntryStagehand>(shared_from_this());
  try {
    // The pointer shares ownership of this component but points at its callback interface, so a
    // holder of it keeps the whole component alive.
    _obbDownloader->FetchOBB(std::shared_ptr<IGooglePlayObbDownloadCallback>(self, this));
  } catch (const Engine::AndroidJavaException& error) {
    Engine::Console::LogError(std::string("EntryStagehand: the expansion-file download could not "
                                          "start: ") +
                              error.what());
    ShowDownloadOBBFailed(kDownloadFailedText);
  }
}

// Progress is only logged, and the last two values are not used.
void EntryStagehand::OnDownloadProgress(std::int64_t overallProgress, std::int64_t overallTotal,
                                        float, float) {
  Engine::Console::Log("-----------  EntryStagehand.OnDownloadProgress " +
                       std::to_string(DownloadPercent(overallProgress, overallTotal)) + "%");
}

// Only the five states that end a fetch lead on: completion to the game, the others to the retry
// dialog with a fitting text. The rest are just traced.
void EntryStagehand::OnDownloadStateChanged(int state) {
  Trace("OnDownloadStateChanged->" + std::to_string(state));
  switch (state) {
    case kStateCompleted: ShowDownloadOBBFinish(); break;
    case kStateFetchingUrlFailed:
      ShowDownloadOBBFailed("Download failed because the resources could not be found");
      break;
    case kStateStorageFull:
      ShowDownloadOBBFailed("Download failed because the external storage is full");
      break;
    case kStateCancelled: ShowDownloadOBBFailed("Download cancelled"); break;
    case kStateFailed: ShowDownloadOBBFailed(kDownloadFailedText); break;
    default: break;
  }
}

void EntryStagehand::StartGame() {
  // A second completion report from the downloader must not start the root twice.
  if (mGameStarted) {
    Engine::Console::LogWarning("EntryStagehand: the game has started already; StartGame ignored");
    return;
  }
  // Set before the root starts, so a failed start is not tried again by a later call either.
  mGameStarted = true;
  auto self = std::static_pointer_cast<EntryStagehand>(shared_from_this());
  // Subscribed before Startup, so that a completion raised while it runs is not missed.
  AppEntry::AppSetupCompleted.Add(
      Engine::Delegate<void()>::Bind(self, &EntryStagehand::AppSetupCompleted));
  // Everything below reads the app configuration, which is only there after a successful start.
  if (!AppEntry::Startup()) {
    Engine::Console::LogError(
        "Boot stopped: the application root did not start (see the error above), so there is "
        "no app configuration to go on with");
    return;
  }
  const auto& config = AppEntry::AppConfig();
  // Consent is skipped when the configuration does not ask for it, when there is no policy address
  // to show, or when an earlier run stored the value 1.
  if (!config->ShowPolicy || config->PolicyUrl.empty() ||
      Settings().GetInt(kUserAgreePolicyKey) == 1) {
    CheckStoragePermission();
    return;
  }
  if (!mPolicyAlert) {
    Engine::Console::LogError(
        "EntryStagehand: mPolicyAlert is not set; the boot stops before asking for consent");
    return;
  }
  // Agreeing stores the consent before the boot goes on. Refusing quits and stores nothing, so the
  // next start asks again.
  mPolicyAlert->Show(WhileAlive([](EntryStagehand& stagehand) {
                       Settings().SetInt(kUserAgreePolicyKey, 1);
                       stagehand.mPolicyAlert->Close();
                       stagehand.CheckStoragePermission();
                     }),
                     &AppEntry::Quit);
}

// Runs at first and again after each answer from the system. On a first run with no permission the
// first request is shown; after a refusal the stored mark is 1, so the platform decides: if it
// advises an explanation, the second request is shown, otherwise the user is told that the game
// goes on without.
void EntryStagehand::CheckStoragePermission() {
  if (DeviceInfo::CheckStoragePermission()) {
    StartHotUpdate();
  } else if (Settings().GetInt(kStoragePermissionTipsKey) != 1) {
    AskForStoragePermission();
  } else if (DeviceInfo::CheckShouldShowRationale()) {
    AskForStoragePermissionAgain();
  } else {
    ShowNoStoragePermission();
  }
}

void EntryStagehand::AskForStoragePermission() {
  // Stored before the dialog appears, so quitting while it is open still counts as having asked.
  Settings().SetInt(kStoragePermissionTipsKey, 1);
  ShowPermissionRequest("storage_access_4", "storage_access_5");
}

void EntryStagehand::AskForStoragePermissionAgain() {
  ShowPermissionRequest("storage_access_6", "storage_access_7");
}

// Refused for good: the game goes on without the permission either way.
void EntryStagehand::ShowNoStoragePermission() {
  ShowGoingOn("storage_access_1", "storage_access_3", "storage_access_2",
              &EntryStagehand::StartHotUpdate);
}

void EntryStagehand::RequestStoragePermission() {
  // Set before the call, so that an answer arriving during the call is not taken for a stray one.
  mAwaitingPermission = true;
  DeviceInfo::RequestStoragePermission();
}

// The argument is ignored. The permission itself is checked again, so the next step follows from
// the real state and not from the text of the message.
void EntryStagehand::OnAndroidNativeRequestPermissionCallback(const std::string&) {
  if (!mAwaitingPermission) {
    Engine::Console::LogWarning(
        "EntryStagehand: OnAndroidNativeRequestPermissionCallback without a request; ignored");
    return;
  }
  // Cleared before the check, so one request accepts one answer and a repeated message is ignored
  // until the next request.
  mAwaitingPermission = false;
  CheckStoragePermission();
}

// Without a network the user is told; both answers go on.
void EntryStagehand::StartHotUpdate() {
  const ENetworkState network = DeviceInfo::GetNetworkState();
  if (network == ENetworkState::MOBILE || network == ENetworkState::WIFI) {
    StartUpdateChecker();
    return;
  }
  ShowGoingOn("network_access_1", "network_access_3", "network_access_2",
              &EntryStagehand::StartUpdateChecker);
}

// The checker must sit on the same scene object as this component; from here on the boot is in its
// hands.
void EntryStagehand::StartUpdateChecker() {
  auto checker = GetSceneObject()->GetComponent<UpdateChecker>();
  if (!checker) {
    Engine::Console::LogError(
        "EntryStagehand: no UpdateChecker on the boot object; the boot stops before the update");
    return;
  }
  checker->StartHotUpdate();
}

// Called through the AppEntry event that StartGame subscribed to; only then does the loading
// screen go away.
void EntryStagehand::AppSetupCompleted() {
  if (!mLoading) {
    Engine::Console::LogWarning("EntryStagehand: mLoading is not set; no loading screen to hide");
    return;
  }
  mLoading->SetActive(false);
}

// Wraps an action for a dialog that may be answered after this component is gone. The weak pointer
// is locked at the time of the call, and the action is dropped if the component has been
// destroyed.
CommonAlert::Callback EntryStagehand::WhileAlive(std::function<void(EntryStagehand&)> action) {
  std::weak_ptr<EntryStagehand> self = std::static_pointer_cast<EntryStagehand>(shared_from_this());
  return [self, action = std::move(action)] {
    auto alive = self.lock();
    if (alive && !alive->IsDestroyed()) action(*alive);
  };
}

CommonAlert::Callback EntryStagehand::CloseAlertThen(Step next) {
  return WhileAlive([next](EntryStagehand& stagehand) {
    // Must come before the next step, which may show the same alert again: a fetch that fails at
    // once opens the failure dialog, and closing afterwards would hide it.
    stagehand.mAlert->Close();
    (stagehand.*next)();
  });
}

// For buttons whose handler does not close the alert itself. The step is posted to the main thread
// queue, so it runs after the handler has returned and can use the same alert for its own dialog.
CommonAlert::Callback EntryStagehand::AfterAlertCloses(Step next) {
  CommonAlert::Callback run =
      WhileAlive([next](EntryStagehand& stagehand) { (stagehand.*next)(); });
  return [run] {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    assert(runtime && "dialogs are answered inside a frame loop");
    // The posted callback checks again that the component is alive, since it may be destroyed
    // while the task waits.
    runtime->GetMainThreadQueue().Post(run);
  };
}

// The texts are keys, unlike the fixed labels of the expansion-file dialogs, because the
// application root has started by now. The only way on is the system's request.
void EntryStagehand::ShowPermissionRequest(const char* content, const char* confirm) {
  if (!HasAlert(content)) return;
  mAlert->SetContent(content).SetConfirmText(confirm);
  mAlert->Show(CloseAlertThen(&EntryStagehand::RequestStoragePermission), {}, {}, true);
}

// Both buttons run the next step; confirm also opens the device settings. It is used where a
// missing permission or network should be pointed out but must not hold up the boot.
void EntryStagehand::ShowGoingOn(const char* content, const char* confirm, const char* cancel,
                                 Step next) {
  if (!HasAlert(content)) return;
  mAlert->SetContent(content).SetConfirmText(confirm).SetCancelText(cancel);
  mAlert->Show(WhileAlive([next](EntryStagehand& stagehand) {
                 // Closed first, because the step may reuse the alert: after the storage dialog,
                 // StartHotUpdate can go straight to the network dialog.
                 stagehand.mAlert->Close();
                 (stagehand.*next)();
                 DeviceInfo::GoAppSetting();
               }),
               AfterAlertCloses(next), {}, true);
}

// Each dialog on the shared alert asks this before touching it. On false the caller returns
// without a next step, so the log line names the dialog where the boot ended.
bool EntryStagehand::HasAlert(std::string_view dialog) const {
  if (mAlert) return true;
  Engine::Console::LogError("EntryStagehand: mAlert is not set; the boot stops at the dialog " +
                            std::string(dialog));
  return false;
}

}  // namespace Framework
