#pragma once
// One ad service behind a common state machine. The service's events may arrive on any thread:
// the entry points only queue their handling under the queue's lock, and OnUpdate runs what is
// queued, in arrival order, on the main thread. So every state change and every call of the
// caller's callbacks happens on the main thread.
//
//   agent->StateAction = onState;                      // (state, ad point name)
//   agent->ShowRewardAd(onClose, "DoubleCoins", "");   // onClose(rewardEarned) once it closes

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/sdk/sdk_agent.h"
#include "framework/sdk/sdk_settings.h"

namespace Framework::Sdk {

class AdAgent : public SdkAgent {
  ENGINE_OBJECT(AdAgent)

 public:
  enum class AdType : std::int32_t { None = 0, RewardVideo = 1, Interstitial = 2, Splash = 3 };
  // The agent is only ever in None to Showing; CloseNoReward, CloseGetReward and PlayFail are
  // reported to the caller; AdClick is never used.
  enum class EAgentState : std::int32_t {
    None = 0,
    Initing = 1,
    Inited = 2,
    Loading = 3,
    Loaded = 4,
    Showing = 5,
    CloseNoReward = 6,
    CloseGetReward = 7,
    AdClick = 8,
    PlayFail = 9,
  };
  using StateCallback = Engine::Delegate<void(EAgentState, std::string)>;
  using CloseCallback = Engine::Delegate<void(bool)>;

  // A request for the same ad is not repeated within these windows (100-ns ticks).
  static constexpr std::int64_t kLoadRetryTicks = 60000001;  // at most 6 s
  static constexpr std::int64_t kShowRetryTicks = 10000001;  // at most 1 s

  static std::string_view StateName(EAgentState state);

  AdType EType = AdType::None;  // set by the manager before Init
  // The current caller's state callback: a state and the caller's ad point name.
  StateCallback StateAction;

  EAgentState MState() const { return mState; }
  const std::optional<SdkSettings::Ad>& MSettings() const { return mSettings; }

  // True at once in any state but None; false without settings or when the service cannot
  // start.
  bool Init(const SdkSettings::Ad* settings);
  // True when an ad is being shown; `onAdClose` gets whether the reward was earned once it
  // closes.
  bool ShowRewardAd(CloseCallback onAdClose, std::string adPointName,
                    const std::string& adPlacementName);
  // Forgets the closing callback: the closing of the current ad calls nobody.
  void CloseRewardAd();
  // Each frame: runs the queued service events.
  void OnUpdate();
  bool LoadAdImmediate();
  bool ShowAdImmediate(const std::string& adPlacementName);

  // Service events, callable from any thread.
  void OnInitComplete();
  void OnAdLoaded();
  void OnAdOpening();
  void OnAdFailedToShow(std::string message);
  void OnUserEarnedReward(std::string rewardType, std::int32_t rewardAmount);
  void OnAdClosed();

  virtual void OnApplicationPause(bool pause);
  virtual void OnApplicationFocus(bool focus);

 protected:
  virtual bool LoadRewardAdImpl() = 0;
  virtual bool ShowRewardAdImpl(const std::string& adPlacementName) = 0;

 private:
  void Enqueue(std::function<void()> handling);
  void Report(EAgentState state);
  void HandleClosed();

  EAgentState mState = EAgentState::None;
  std::optional<SdkSettings::Ad> mSettings;
  bool _mLoadAdOnInitComplete = false;
  std::int64_t _mLastLoadTime = 0;
  std::int64_t _mLastShowTime = 0;
  CloseCallback _mOnAdClose;
  bool _mUserEarnedReward = false;
  std::string _mAdPointName;

  std::mutex mCallbacksLock;  // guards _mCallbacks
  std::vector<std::function<void()>> _mCallbacks;
  // Read without the lock as a quick test: an event queued right after it runs next frame.
  std::atomic<std::int32_t> _mCallbacksCount = 0;
  std::vector<std::function<void()>> _mTempInvokeActions;
};

}  // namespace Framework::Sdk
