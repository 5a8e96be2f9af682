/*
 * Drives a rewarded ad through initialising, loading, showing and closing, while the Impl methods
 * do the work of the particular ad SDK. The SDK's notifications do not touch the state directly:
 * each is queued under a lock, and OnUpdate runs the queue. Init, ShowRewardAd and CloseRewardAd
 * change the same state without a lock, so they belong on the thread that calls OnUpdate. After an
 * ad closes, the next one is requested at once.
 */
#include "framework/sdk/ad_agent.h"

#include <exception>
#include <utility>

#include "engine/core/exception_text.h"
#include "framework/core/log.h"
#include "framework/sdk/sdk_clock.h"

ENGINE_REGISTER(Framework::Sdk::AdAgent, "Framework.Sdk.AdAgent", Sdk,
                .Base<Framework::Sdk::SdkAgent>())

namespace Framework::Sdk {

std::string_view AdAgent::StateName(EAgentState state) {
  switch (state) {
    case EAgentState::None: return "None";
    case EAgentState::Initing: return "Initing";
    case EAgentState::Inited: return "Inited";
    case EAgentState::Loading: return "Loading";
    case EAgentState::Loaded: return "Loaded";
    case EAgentState::Showing: return "Showing";
    case EAgentState::CloseNoReward: return "CloseNoReward";
    case EAgentState::CloseGetReward: return "CloseGetReward";
    case EAgentState::AdClick: return "AdClick";
    case EAgentState::PlayFail: return "PlayFail";
  }
  return "Unknown";
}

bool AdAgent::Init(const SdkSettings::Ad* settings) {
  // A repeated call succeeds without effect and keeps the first settings. A failed InitImpl puts
  // the state back to None, so Init can be tried again.
  if (mState != EAgentState::None) return true;
  if (!settings) {
    Log::Error("AdAgent.Init: Null Settings");
    return false;
  }
  mSettings = *settings;
  mState = EAgentState::Initing;
  if (!InitImpl()) {
    mState = EAgentState::None;
    return false;
  }
  // Setting this after InitImpl is early enough even if the SDK completes at once, because
  // OnInitComplete only queues its work for OnUpdate. Inited below means that initialisation was
  // started; mState stays Initing until that work runs.
  _mLoadAdOnInitComplete = settings->PreLoadAdOnInitComplete;
  Inited = true;
  return true;
}

bool AdAgent::ShowRewardAd(CloseCallback onAdClose, std::string adPointName,
                           const std::string& adPlacementName) {
  // The point name and callback are stored before the state is looked at, so they replace those of
  // the previous call even when this one returns false. True means that an ad was put on show by
  // this call.
  _mAdPointName = std::move(adPointName);
  Log::Info("AdAgent.ShowRewardAd: {0}", std::string(StateName(mState)));
  _mOnAdClose = std::move(onAdClose);
  _mUserEarnedReward = false;
  const std::int64_t now = SdkClock::NowTicks();
  switch (mState) {
    case EAgentState::None: Log::Error("AdAgent.ShowRewardAd: Has not init"); return false;
    case EAgentState::Initing:
      _mLoadAdOnInitComplete = true;
      Report(EAgentState::Initing);
      return false;
    case EAgentState::Inited:
      // No ad is ready yet, so the call only starts a load. The report names the state the call
      // found, although mState is Loading by then.
      if (LoadAdImmediate()) Report(EAgentState::Inited);
      return false;
    case EAgentState::Loading:
      // A recent load is left to finish; an older one is taken as lost and requested anew.
      // LoadAdImmediate stamps the time even on failure, so the next retry waits a full interval
      // again.
      if (now - _mLastLoadTime < kLoadRetryTicks) {
        Report(EAgentState::Loading);
        return false;
      }
      if (LoadAdImmediate()) {
        Report(EAgentState::Loading);
      } else {
        Report(EAgentState::Loading);
        Report(EAgentState::PlayFail);
      }
      return false;
    case EAgentState::Loaded:
      if (ShowAdImmediate(adPlacementName)) {
        // ShowAdImmediate has already reported Showing, so listeners get Showing first and Loaded
        // second.
        Report(EAgentState::Loaded);
        return true;
      }
      Report(EAgentState::Loaded);
      Report(EAgentState::PlayFail);
      return false;
    case EAgentState::Showing:
      if (now - _mLastShowTime < kShowRetryTicks) {
        Report(EAgentState::Showing);
        return false;
      }
      if (ShowAdImmediate(adPlacementName)) return true;
      Report(EAgentState::Showing);
      Report(EAgentState::PlayFail);
      return false;
    default:
      Log::Error("AdAgent.ShowRewardAd: Can not ShowAd when {0}", std::string(StateName(mState)));
      Report(EAgentState::Showing);
      return false;
  }
}

void AdAgent::CloseRewardAd() {
  Log::Info("AdAgent.CloseRewardAd");
  // Drops only the callback: when the ad closes, the state is still reported and the next ad still
  // loaded.
  _mOnAdClose = {};
}

void AdAgent::OnUpdate() {
  if (_mCallbacksCount.load(std::memory_order_acquire) == 0) return;
  {
    std::lock_guard lock(mCallbacksLock);
    // Swapping lets the handlers run without the lock, so one that causes another Enqueue does not
    // deadlock; what it adds waits for the next OnUpdate.
    _mTempInvokeActions.swap(_mCallbacks);
    _mCallbacksCount.store(0, std::memory_order_release);
  }
  for (const std::function<void()>& handling : _mTempInvokeActions) handling();
  _mTempInvokeActions.clear();
}

bool AdAgent::LoadAdImmediate() {
  _mLoadAdOnInitComplete = false;
  _mLastLoadTime = SdkClock::NowTicks();
  if (!LoadRewardAdImpl()) return false;
  // Set after the call, yet a notification sent from inside LoadRewardAdImpl is not overwritten,
  // since it is applied only in a later OnUpdate. A failed load leaves the state as it was.
  mState = EAgentState::Loading;
  return true;
}

bool AdAgent::ShowAdImmediate(const std::string& adPlacementName) {
  _mLastShowTime = SdkClock::NowTicks();
  if (!ShowRewardAdImpl(adPlacementName)) return false;
  mState = EAgentState::Showing;
  Report(EAgentState::Showing);
  return true;
}

void AdAgent::OnInitComplete() {
  Enqueue([this] {
    Log::Info("AdAgent.OnInitComplete");
    mState = EAgentState::Inited;
    if (_mLoadAdOnInitComplete) LoadAdImmediate();
  });
}

void AdAgent::OnAdLoaded() {
  Enqueue([this] {
    Log::Info("AdAgent.OnAdLoaded");
    mState = EAgentState::Loaded;
  });
}

void AdAgent::OnAdOpening() {
  Enqueue([this] {
    Log::Info("AdAgent.OnAdOpening");
    mState = EAgentState::Showing;
  });
}

void AdAgent::OnAdFailedToShow(std::string message) {
  Enqueue([this, message = std::move(message)] {
    Log::Error("AdAgent.OnAdFailedToShow, message: " + message);
    // Back to Inited, so the next ShowRewardAd requests a new ad.
    mState = EAgentState::Inited;
  });
}

void AdAgent::OnUserEarnedReward(std::string rewardType, std::int32_t rewardAmount) {
  Enqueue([this, rewardType = std::move(rewardType), rewardAmount] {
    Log::Info("AdAgent.OnUserEarnedReward: rewardType: {0}, rewardAmount: {1}", rewardType,
              rewardAmount);
    mState = EAgentState::Inited;
    // Only remembered here; HandleClosed passes it to the close callback.
    _mUserEarnedReward = true;
  });
}

void AdAgent::OnAdClosed() {
  Enqueue([this] { HandleClosed(); });
}

void AdAgent::OnApplicationPause(bool) {}

void AdAgent::OnApplicationFocus(bool) {}

void AdAgent::Enqueue(std::function<void()> handling) {
  std::lock_guard lock(mCallbacksLock);
  _mCallbacks.push_back(std::move(handling));
  _mCallbacksCount.fetch_add(1, std::memory_order_release);
}

void AdAgent::Report(EAgentState state) {
  if (StateAction) StateAction(state, _mAdPointName);
}

// The caller's callbacks may fail; the agent goes on to have the next ad ready.
void AdAgent::HandleClosed() {
  Log::Info("AdAgent.OnAdClosed: UserEarnedReward: {0}", _mUserEarnedReward);
  mState = EAgentState::Inited;
  if (_mOnAdClose) {
    try {
      _mOnAdClose(_mUserEarnedReward);
    } catch (...) {
      Log::Error("OnAdEarnedReward Exception\n{0}",
                 Engine::ExceptionText(std::current_exception()));
    }
  }
  // Has its own try block, so a close callback that throws does not suppress the state report.
  try {
    Report(_mUserEarnedReward ? EAgentState::CloseGetReward : EAgentState::CloseNoReward);
  } catch (...) {
    Log::Error("StateAction Exception\n{0}", Engine::ExceptionText(std::current_exception()));
  }
  LoadAdImmediate();
}

}  // namespace Framework::Sdk
