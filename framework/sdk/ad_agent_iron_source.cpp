/*
 * Runs one IronSource ad format, rewarded video or interstitial, behind the ad agent's state
 * machine. InitImpl starts the service and gives it a Listener for the format in EType. The
 * Listener logs the service's events and turns them into calls of the agent's entry points, which
 * queue the handling for the main thread. Loading and showing switch on EType again, so it has to
 * be set before Init and stay unchanged afterwards. A load reports itself done at once, so whether
 * the service has an ad is asked when showing.
 */
#include "framework/sdk/ad_agent_iron_source.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <type_traits>

#include "engine/core/console.h"
#include "framework/sdk/sdk_services.h"

ENGINE_REGISTER(Framework::Sdk::AdAgentIronSource, "Framework.Sdk.AdAgentIronSource", Sdk,
                .Base<Framework::Sdk::AdAgent>())

namespace Framework::Sdk {

// Turns the service's events into the agent's, from whatever thread the service uses; it holds
// the agent weakly, so events after the agent has gone reach nobody.
class AdAgentIronSource::Listener final : public IronSourceRewardedVideoListener,
                                          public IronSourceInterstitialListener {
 public:
  explicit Listener(std::weak_ptr<AdAgent> agent) : mAgent(std::move(agent)) {}

  void OnRewardedVideoAdOpened() override {
    With("RewardedVideoAdOpenedEvent", [](AdAgent& agent) { agent.OnAdOpening(); });
  }
  void OnRewardedVideoAdClosed() override {
    With("RewardedVideoAdClosedEvent", [](AdAgent& agent) { agent.OnAdClosed(); });
  }
  void OnRewardedVideoAdRewarded(const IronSourcePlacement& placement) override {
    // Capturing the placement by reference is fine because With runs the handling before it
    // returns; the agent receives the name and amount as arguments.
    With("RewardedVideoAdRewardedEvent", [&](AdAgent& agent) {
      agent.OnUserEarnedReward(placement.rewardName, placement.rewardAmount);
    });
  }
  void OnRewardedVideoAdShowFailed(const IronSourceError& error) override {
    Failed("RewardedVideoAdShowFailedEvent", error);
  }
  // Only logged: LoadRewardAdImpl has already reported the load, so the agent gets nothing more
  // here.
  void OnInterstitialAdReady() override { With("InterstitialAdReadyEvent", nullptr); }
  // A failed load reaches the agent through the same entry point as a failed show; only the event
  // name in the message tells them apart.
  void OnInterstitialAdLoadFailed(const IronSourceError& error) override {
    Failed("InterstitialAdLoadFailedEvent", error);
  }
  // The interstitial events used here carry no reward, so a successful show stands for one, with
  // an empty type and amount 0. The closing callback can then report it as earned.
  void OnInterstitialAdShowSucceeded() override {
    With("InterstitialAdShowSucceededEvent",
         [](AdAgent& agent) { agent.OnUserEarnedReward("", 0); });
  }
  void OnInterstitialAdShowFailed(const IronSourceError& error) override {
    Failed("InterstitialAdShowFailedEvent", error);
  }
  // The service's click counts as the closing; the closing that follows is handled again.
  void OnInterstitialAdClicked() override {
    With("InterstitialAdClickedEvent", [](AdAgent& agent) { agent.OnAdClosed(); });
  }
  void OnInterstitialAdOpened() override {
    With("InterstitialAdOpenedEvent", [](AdAgent& agent) { agent.OnAdOpening(); });
  }
  void OnInterstitialAdClosed() override {
    With("InterstitialAdClosedEvent", [](AdAgent& agent) { agent.OnAdClosed(); });
  }

 private:
  template <class F>
  void With(const char* event, F handling) {
    Engine::Console::Log(std::string("AdAgentIronSource: ") + event);
    // The test must be made at compile time: a null handling cannot be called, so the call below
    // would not compile for it.
    if constexpr (!std::is_null_pointer_v<F>) {
      // The locked pointer keeps the agent alive until the handling returns, even if its owner
      // drops it meanwhile on another thread.
      if (auto agent = mAgent.lock()) handling(*agent);
    }
  }

  void Failed(const char* event, const IronSourceError& error) {
    const std::string message = std::string(event) + ", code: " + std::to_string(error.code) +
                                ", description: " + error.description;
    With(event, [&](AdAgent& agent) { agent.OnAdFailedToShow(message); });
  }

  std::weak_ptr<AdAgent> mAgent;
};

namespace {

bool IsBlank(const std::string& text) {
  // An empty text counts as blank too. The unsigned char matters, as isspace is undefined for
  // negative values, which bytes above 127 can be as plain char.
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

bool AdAgentIronSource::InitImpl() {
  mClient = SdkServices::IronSource();
  mClient->SetMetaData("AdMob_TFCD", "false");
  mClient->SetMetaData("AppLovin_AgeRestrictedUser", "true");
  mClient->SetMetaData("Facebook_IS_CacheFlag", "VIDEO");
  mClient->Init(MSettings()->AppId);
  // No listener exists for splash ads, so the start fails here, before any event could be wired
  // up.
  if (EType == AdType::Splash) return false;
  // Needs the agent to be owned by a shared_ptr already, so this cannot move into the constructor.
  mListener = std::make_shared<Listener>(std::static_pointer_cast<AdAgent>(shared_from_this()));
  if (EType == AdType::Interstitial) mClient->SetInterstitialListener(mListener);
  if (EType == AdType::RewardVideo) mClient->SetRewardedVideoListener(mListener);
  // Only queues the event, so its handling runs in a later OnUpdate, after Init has returned.
  OnInitComplete();
  return true;
}

void AdAgentIronSource::DestroyImpl() {}

void AdAgentIronSource::SetUserIdImpl(const std::string&) {}

bool AdAgentIronSource::LoadRewardAdImpl() {
  switch (EType) {
    case AdType::Interstitial:
      mClient->LoadInterstitial();
      OnAdLoaded();
      return true;
    case AdType::RewardVideo: OnAdLoaded(); return true;
    default: return false;
  }
}

bool AdAgentIronSource::ShowRewardAdImpl(const std::string& adPlacementName) {
  switch (EType) {
    case AdType::RewardVideo:
      if (!mClient->IsRewardedVideoAvailable()) return false;
      // A placement name of spaces alone is passed on as an empty one, like a name not given.
      mClient->ShowRewardedVideo(IsBlank(adPlacementName) ? std::string() : adPlacementName);
      return true;
    case AdType::Interstitial:
      if (!mClient->IsInterstitialReady()) return false;
      mClient->ShowInterstitial();
      return true;
    default: return true;
  }
}

void AdAgentIronSource::OnApplicationPause(bool pause) {
  // A pause can arrive before InitImpl has fetched the client.
  if (mClient) mClient->OnApplicationPause(pause);
}

}  // namespace Framework::Sdk
