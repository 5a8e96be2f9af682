/*
 * Drives the start-up update as a chain of callbacks: the version query leads to a decision, the
 * decision to a dialog, a resource update or nothing, and the paths that let the player in end in
 * OnHotUpdateComplete. Success arrives through the callbacks, while failures are found by polling
 * in Update, which therefore has to run as long as mUpdating is set. The two operation references
 * and the flags are the shared state; releasing a reference marks its step as dealt with.
 */
#include "framework/update/update_checker.h"

#include "engine/app/application.h"
#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/routine_waits.h"
#include "framework/app/app_entry.h"
#include "framework/app/build_settings.h"
#include "framework/app/common_alert.h"
#include "framework/app/e_update_type.h"
#include "framework/sdk/analytics_manager.h"
#include "framework/sdk/splash_ad_manager.h"
#include "framework/update/get_version_info_op.h"
#include "framework/update/hot_update_op.h"
#include "framework/update/ui_progress_position.h"

ENGINE_REGISTER(Framework::UpdateChecker, "Framework.UpdateChecker", Framework,
                .Base<Engine::Component>())
ENGINE_FIELDS(Framework::UpdateChecker)

namespace Framework {

namespace {

constexpr double kSplashDelaySeconds = 1.0;
constexpr std::string_view kSplashAdPoint = "SplashAd";

// Returns null, with an error logged, when the scene has no alert; the caller decides how to go
// on.
CommonAlert* SharedAlert() {
  if (!CommonAlert::Instance) {
    Engine::Console::LogError("UpdateChecker: there is no CommonAlert to show the update dialog");
  }
  return CommonAlert::Instance.get();
}

}  // namespace

// The flags and operation references keep their defaults, so a copy counts as not started and
// reads the build switch in its own Awake.
UpdateChecker::UpdateChecker(const UpdateChecker& other)
    : ComponentOf(other), mProgressRoot(other.mProgressRoot), mProgress(other.mProgress) {}

void UpdateChecker::Fields(Engine::RecordFields<UpdateChecker>& fields) {
  fields.Field("mProgressRoot", &UpdateChecker::mProgressRoot)
      .Field("mProgress", &UpdateChecker::mProgress);
}

// The copy constructor takes the original's pointers; without this step a cloned driver would move
// the original's progress bar.
void UpdateChecker::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(mProgressRoot);
  map.Remap(mProgress);
}

// Bound weakly: a dialog or queued operation that outlives the driver calls nothing.
AsyncOpCallback UpdateChecker::Callback(void (UpdateChecker::*method)()) {
  // shared_from_this needs a shared owner, so this cannot be called from a constructor.
  return AsyncOpCallback::Bind(std::static_pointer_cast<UpdateChecker>(shared_from_this()), method);
}

void UpdateChecker::Awake() {
  // Until this has run the switch is false, and StartHotUpdate would skip the update.
  mEnableHotUpdate = BuildSettings::Current().EnableHotUpdate;
}

void UpdateChecker::StartHotUpdate() {
  if (mStarted) return;
  mStarted = true;
  // Set before the switch is tested, because OnHotUpdateComplete clears it again.
  mUpdating = true;
  if (!mEnableHotUpdate) {
    OnHotUpdateComplete();
    return;
  }
  auto query = GetVersionInfoOp::Create();
  query->DoRequest();
  mRefGetVersionInfo =
      AppEntry::ExecuteAsyncOp(query, Callback(&UpdateChecker::OnVersionInfoResponse));
}

void UpdateChecker::OnVersionInfoResponse() {
  // Both the callback and WatchQueries lead here; the first to arrive releases the reference, and
  // a later call stops at this line.
  if (!mRefGetVersionInfo.Valid()) return;
  auto query = std::static_pointer_cast<GetVersionInfoOp>(mRefGetVersionInfo.Op());
  AppEntry::SetVersionInfo(query->VersionInfo());
  // Released before the decision, so that WatchQueries does not handle the same query again in the
  // next frame.
  mRefGetVersionInfo.Release();
  CheckForUpdate();
}

void UpdateChecker::CheckForUpdate() {
  const std::shared_ptr<VersionInfoResponse>& answer = AppEntry::VersionInfo();
  // Without an answer the game starts on what is installed, so a version server that cannot be
  // reached does not lock the player out.
  if (!answer) {
    OnHotUpdateComplete();
    return;
  }
  switch (static_cast<EUpdateType>(answer->update_type)) {
    case EUpdateType::UpgradeApp: ShowUpgradeDialog(false); return;
    case EUpdateType::ForceUpgradeApp: ShowUpgradeDialog(true); return;
    case EUpdateType::HotUpdate: StartResourceUpdate(); return;
    // An update type without a case of its own counts as nothing to do.
    default: OnHotUpdateComplete(); return;
  }
}

void UpdateChecker::ShowUpgradeDialog(bool forced) {
  CommonAlert* alert = SharedAlert();
  if (!alert) {
    // With no alert an optional upgrade is skipped, but a forced one stays here uncompleted, so
    // the game is not entered.
    if (!forced) OnHotUpdateComplete();
    return;
  }
  alert->SetTitle("UI_update_title")
      .SetContent("UI_update_content")
      .SetConfirmText("UI_update_confirm")
      .SetCancelText("UI_update_nexttime");
  if (forced) {
    // Confirming only opens the address. Nothing on this path calls OnHotUpdateComplete, which is
    // what makes the upgrade compulsory.
    alert->Show(Callback(&UpdateChecker::OpenUpdateUrl), {}, {}, true);
    return;
  }
  // Declining goes straight to completion, and the player continues on the installed version.
  alert->Show(Callback(&UpdateChecker::OnUpgradeConfirm),
              Callback(&UpdateChecker::OnHotUpdateComplete), {}, true);
}

void UpdateChecker::OnUpgradeConfirm() {
  OpenUpdateUrl();
  if (CommonAlert::Instance) CommonAlert::Instance->Close();
  OnHotUpdateComplete();
}

void UpdateChecker::OpenUpdateUrl() {
  // Reads the answer without a null check: the dialogs that lead here are shown only after
  // CheckForUpdate has found one.
  Engine::Application::Current()->OpenURL(AppEntry::VersionInfo()->update_url);
}

void UpdateChecker::StartResourceUpdate() {
  mRefHotUpdate = AppEntry::ExecuteAsyncOp(HotUpdateOp::Create(),
                                           Callback(&UpdateChecker::OnHotUpdateComplete));
}

void UpdateChecker::OnHotUpdateComplete() {
  // Dialog buttons, the update's callback and the failure watch can all end the run; the hand-over
  // and the splash routine must happen once.
  if (mCompleted) return;
  mCompleted = true;
  mRefHotUpdate.Release();
  AppEntry::HotUpdateComplete();
  mUpdating = false;
  StartRoutine(PlaySplashAD());
}

Engine::Routine UpdateChecker::PlaySplashAD() {
  co_await Engine::WaitForSeconds{kSplashDelaySeconds};
  Engine::StoredSettings& settings = *Engine::Application::Current()->GetSettings();
  // The first launch reads 0, stores 1 and ends without an ad; the next one reads 1 and goes on to
  // show it.
  if (settings.GetInt(FirstPlayGameKey) == 0) {
    Engine::Console::Log("obr-- 首次登录游戏，不播放广告！");
    settings.SetInt(FirstPlayGameKey, 1);
    co_return;
  }
  using Sdk::AnalyticsManager;
  AnalyticsManager::Inst()->LogEvent("ad_start_splash", AnalyticsManager::A_TYPE_THINKING).Flush();
  // The callbacks capture nothing, so they do not depend on this component still being there when
  // the ad ends.
  Sdk::SplashAdManager::Inst()->ShowRewardAd(
      [](bool rewardEarned) {
        AnalyticsManager::Inst()
            ->LogEvent("ad_end_splash", AnalyticsManager::A_TYPE_THINKING)
            .AddParam("success", rewardEarned, AnalyticsManager::A_TYPE_ALL)
            .Flush();
      },
      std::string(kSplashAdPoint), "",
      [](Sdk::AdAgent::EAgentState state, const std::string& adPointName) {
        Engine::Console::Log("obr-- 开屏广告，状态：" +
                             std::string(Sdk::AdAgent::StateName(state)) + "，描述：" +
                             adPointName);
      });
}

void UpdateChecker::Update() {
  if (!mUpdating) return;
  WatchQueries();
  // Tested again because WatchQueries may just have completed the run.
  if (mUpdating) ShowProgress();
}

// The application pipeline calls back on success only; a failure is seen here.
void UpdateChecker::WatchQueries() {
  if (mRefGetVersionInfo.Failed()) {
    OnVersionInfoResponse();
    // The handler may have started the resource update, which is first watched in the next frame.
    return;
  }
  if (!mRefHotUpdate.Failed()) return;
  // The reason is read from the operation before OnHotUpdateComplete releases the reference.
  auto update = std::static_pointer_cast<HotUpdateOp>(mRefHotUpdate.Op());
  Engine::Console::LogWarning("Hot update failed: " + update->FailureReason() +
                              "; starting on the installed resources.");
  OnHotUpdateComplete();
}

void UpdateChecker::ShowProgress() {
  // Stays at 0 while there is no progress to show, which keeps the bar hidden; at 0.25 it is
  // visible, a quarter of the way along.
  const float value = mRefHotUpdate.Progress();
  if (mProgress) mProgress->SetValue(value);
  if (mProgressRoot) mProgressRoot->SetActive(value > 0.0f);
}

}  // namespace Framework
