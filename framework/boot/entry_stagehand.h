#pragma once
// The one component of the boot scene that the engine drives. It walks the boot in this order,
// each step waiting as long as the user or the plugin takes (nothing times out):
//
//   expansion file (fetched from the store when missing) -> AppEntry::Startup -> consent to the
//   privacy policy -> storage permission -> network check -> UpdateChecker::StartHotUpdate
//
// From its first frame on it forwards the frame, focus, pause and quit hooks to AppEntry, and it
// hides the loading screen when the script reports AppEntry::AppSetupCompleted. Its object is
// kept across scene loads. The plugin's permission answer reaches it as the message
// "OnAndroidNativeRequestPermissionCallback" to the object named "EntryStagehand".
//
// In a scene file, with paths inside the boot object's tree:
//   {"$type": "Framework.EntryStagehand", "SleepTimeout": -2, "mAlert": "Alert",
//    "mLoading": "Loading", "mPolicyAlert": "PolicyAlert"}

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/record_fields.h"
#include "engine/scene/component_of.h"
#include "engine/scene/scene_object.h"
#include "framework/app/common_alert.h"
#include "framework/app/policy_alert.h"
#include "framework/boot/i_google_play_obb_download_callback.h"
#include "framework/boot/i_google_play_obb_downloader.h"

namespace Framework {

class EntryStagehand : public Engine::ComponentOf<EntryStagehand>,
                       public IGooglePlayObbDownloadCallback {
  ENGINE_OBJECT(EntryStagehand)

 public:
  static constexpr std::string_view kMessageObjectName = "EntryStagehand";
  static constexpr std::string_view kUserAgreePolicyKey = "user_agree_policy";
  static constexpr std::string_view kStoragePermissionTipsKey = "storage_permission_tips_has_show";

  // Screen sleep time-out handed to the platform when the component wakes; -2 follows the
  // system setting, -1 never sleeps.
  std::int32_t SleepTimeout = -2;
  std::shared_ptr<CommonAlert> mAlert;
  std::shared_ptr<Engine::SceneObject> mLoading;
  std::shared_ptr<PolicyAlert> mPolicyAlert;

  EntryStagehand() = default;
  // A copy takes the editor's fields only: the boot's progress belongs to the original.
  EntryStagehand(const EntryStagehand& other);

  void OnDownloadStateChanged(int state) override;
  void OnDownloadProgress(std::int64_t overallProgress, std::int64_t overallTotal,
                          float currentSpeed, float timeRemaining) override;
  // The plugin's answer to a permission request; one that nobody asked for is ignored.
  void OnAndroidNativeRequestPermissionCallback(const std::string& argument);

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<EntryStagehand>& fields);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  using Step = void (EntryStagehand::*)();

  void StartObbDownloader();
  void ShowUnavailableExternalStorage();
  void ShowNeedDownloadOBB();
  void ShowDownloadOBBFailed(std::string message);
  void ShowDownloadOBBFinish();
  void GoFetchOBB();
  void StartGame();
  void CheckStoragePermission();
  void AskForStoragePermission();
  void AskForStoragePermissionAgain();
  void ShowNoStoragePermission();
  void RequestStoragePermission();
  void StartHotUpdate();
  void StartUpdateChecker();
  void AppSetupCompleted();

  // An alert callback that runs `action` while this component is alive.
  CommonAlert::Callback WhileAlive(std::function<void(EntryStagehand&)> action);
  // Closes the alert, then runs `next`.
  CommonAlert::Callback CloseAlertThen(Step next);
  // For cancel buttons, which close the alert once their callback returns: `next` runs after
  // that, so that a dialog it shows stays up.
  CommonAlert::Callback AfterAlertCloses(Step next);
  // A dialog whose confirm asks for the permission.
  void ShowPermissionRequest(const char* content, const char* confirm);
  // A dialog whose two answers both run `next`; confirm then opens the app's settings page.
  void ShowGoingOn(const char* content, const char* confirm, const char* cancel, Step next);
  bool HasAlert(std::string_view dialog) const;

  std::shared_ptr<IGooglePlayObbDownloader> _obbDownloader;
  bool mGameStarted = false;
  bool mAwaitingPermission = false;
};

}  // namespace Framework
