/*
 * Plays an ad network by turning each request into events queued on the simulator. Init starts the
 * first video fetch and each video taken orders the next, while an interstitial needs a new
 * LoadInterstitial every time. Show calls take the ad at once, then queue the opening and closing,
 * or a failure, as the next ending of the profile says. The callbacks run later on the simulator's
 * thread, so flags and listeners are read and written under mMutex, which is released before a
 * listener is called.
 */
#include "framework/sdk/simulated_iron_source_client.h"

#include <algorithm>
#include <utility>

namespace Framework::Sdk {

namespace {

// The same code is reported for a failed load and for a failed show.
constexpr int kNoFillCode = 509;

nlohmann::json ErrorJson(const IronSourceError& error) {
  return {{"code", error.code}, {"description", error.description}};
}

}  // namespace

SimulatedIronSourceClient::SimulatedIronSourceClient(std::weak_ptr<ServiceSimulator> simulator)
    : mSimulator(std::move(simulator)) {}

void SimulatedIronSourceClient::SetMetaData(const std::string& key, const std::string& value) {
  if (auto simulator = mSimulator.lock()) {
    simulator->RecordCall(kService, "setMetaData", {{"key", key}, {"value", value}});
  }
}

void SimulatedIronSourceClient::Init(const std::string& appKey) {
  auto simulator = mSimulator.lock();
  if (!simulator) return;
  simulator->RecordCall(kService, "init", {{"appKey", appKey}});
  {
    std::lock_guard lock(mMutex);
    // Repeated calls are recorded, but only the first starts a video fetch; a second would queue a
    // fill that no show had asked for.
    if (mStarted) return;
    mStarted = true;
  }
  FillVideo(*simulator, simulator->Profile().fillAfterFrames);
}

// The answer, good or bad, comes after the same fill delay. Calls are not merged: two loads queue
// two answers.
void SimulatedIronSourceClient::LoadInterstitial() {
  auto simulator = mSimulator.lock();
  if (!simulator) return;
  simulator->RecordCall(kService, "loadInterstitial");
  if (!simulator->Profile().fill) {
    const IronSourceError error{kNoFillCode, "Load Fail - No Fill"};
    Later(*simulator, simulator->Profile().fillAfterFrames, "onInterstitialAdLoadFailed",
          ErrorJson(error), [this, error] {
            if (auto listener = Interstitial()) listener->OnInterstitialAdLoadFailed(error);
          });
    return;
  }
  Later(*simulator, simulator->Profile().fillAfterFrames, "onInterstitialAdReady", {}, [this] {
    {
      std::lock_guard lock(mMutex);
      // Set before the listener is told, so a listener that checks or shows the interstitial from
      // its callback finds it ready. The lock has to end first, as those methods take it too.
      mInterstitialReady = true;
    }
    if (auto listener = Interstitial()) listener->OnInterstitialAdReady();
  });
}

bool SimulatedIronSourceClient::IsRewardedVideoAvailable() {
  std::lock_guard lock(mMutex);
  return mVideoAvailable;
}

bool SimulatedIronSourceClient::IsInterstitialReady() {
  std::lock_guard lock(mMutex);
  return mInterstitialReady;
}

void SimulatedIronSourceClient::ShowRewardedVideo(const std::string& placementName) {
  auto simulator = mSimulator.lock();
  if (!simulator) return;
  simulator->RecordCall(kService, "showRewardedVideo", {{"placementName", placementName}});
  // An ending is used up even when no video is available, so a show without an ad still moves the
  // profile's list on.
  const ServiceProfile::ShowEnding ending = NextEnding();
  bool available = false;
  {
    std::lock_guard lock(mMutex);
    // Reads and clears the flag in one step: a second show before the next fill finds no video.
    available = std::exchange(mVideoAvailable, false);
  }
  if (!available || ending == ServiceProfile::ShowEnding::Fail) {
    const IronSourceError error{kNoFillCode, "Show Fail - No ads to show"};
    Later(*simulator, 1, "onRewardedVideoAdShowFailed", ErrorJson(error), [this, error] {
      if (auto listener = Video()) listener->OnRewardedVideoAdShowFailed(error);
    });
    // Only a video that was really taken is replaced. With none available nothing was used up, so
    // no further fetch is queued.
    if (available) FillVideo(*simulator, simulator->Profile().fillAfterFrames);
    return;
  }
  Later(*simulator, 1, "onRewardedVideoAdOpened", {}, [this] {
    if (auto listener = Video()) listener->OnRewardedVideoAdOpened();
  });
  // Counted from the show call, the opening comes at frame 1. With closeAfterFrames 60 the close
  // comes at frame 61, and with fillAfterFrames 30 the next video is there at frame 91.
  const int close = 1 + simulator->Profile().closeAfterFrames;
  if (ending == ServiceProfile::ShowEnding::Reward) {
    const IronSourcePlacement placement{"Virtual Item", 1};
    // Queued before the close for the same frame; events of one frame keep their order, so the
    // listener hears of the reward first. The record holds the caller's placement name, while the
    // listener gets the fixed placement.
    Later(*simulator, close, "onRewardedVideoAdRewarded",
          {{"placementName", placementName},
           {"rewardName", placement.rewardName},
           {"rewardAmount", placement.rewardAmount}},
          [this, placement] {
            if (auto listener = Video()) listener->OnRewardedVideoAdRewarded(placement);
          });
  }
  Later(*simulator, close, "onRewardedVideoAdClosed", {}, [this] {
    if (auto listener = Video()) listener->OnRewardedVideoAdClosed();
  });
  FillVideo(*simulator, close + simulator->Profile().fillAfterFrames);
}

// Draws from the same list of endings as the videos, so shows of both kinds advance it together.
// Reward and Close play alike here, since an interstitial pays nothing out.
void SimulatedIronSourceClient::ShowInterstitial() {
  auto simulator = mSimulator.lock();
  if (!simulator) return;
  simulator->RecordCall(kService, "showInterstitial");
  const ServiceProfile::ShowEnding ending = NextEnding();
  bool ready = false;
  {
    std::lock_guard lock(mMutex);
    ready = std::exchange(mInterstitialReady, false);
  }
  if (!ready || ending == ServiceProfile::ShowEnding::Fail) {
    const IronSourceError error{kNoFillCode, "Show Fail - No ads to show"};
    Later(*simulator, 1, "onInterstitialAdShowFailed", ErrorJson(error), [this, error] {
      if (auto listener = Interstitial()) listener->OnInterstitialAdShowFailed(error);
    });
    return;
  }
  // Both events fall on the next frame, and the order of these calls makes the opening arrive
  // before the success.
  Later(*simulator, 1, "onInterstitialAdOpened", {}, [this] {
    if (auto listener = Interstitial()) listener->OnInterstitialAdOpened();
  });
  Later(*simulator, 1, "onInterstitialAdShowSucceeded", {}, [this] {
    if (auto listener = Interstitial()) listener->OnInterstitialAdShowSucceeded();
  });
  Later(*simulator, 1 + simulator->Profile().closeAfterFrames, "onInterstitialAdClosed", {},
        [this] {
          if (auto listener = Interstitial()) listener->OnInterstitialAdClosed();
        });
}

void SimulatedIronSourceClient::OnApplicationPause(bool pause) {
  if (auto simulator = mSimulator.lock()) {
    simulator->RecordCall(kService, "onApplicationPause", {{"pause", pause}});
  }
}

// Listeners are held weakly. Once one is gone its events are still recorded, but nobody is called.
void SimulatedIronSourceClient::SetRewardedVideoListener(
    std::weak_ptr<IronSourceRewardedVideoListener> listener) {
  std::lock_guard lock(mMutex);
  mVideoListener = std::move(listener);
}

void SimulatedIronSourceClient::SetInterstitialListener(
    std::weak_ptr<IronSourceInterstitialListener> listener) {
  std::lock_guard lock(mMutex);
  mInterstitialListener = std::move(listener);
}

// With the endings reward, close, fail, the first three shows take them in turn and every later
// show fails. The simulator is used without a null check, so a caller must hold it alive, as both
// show methods do.
ServiceProfile::ShowEnding SimulatedIronSourceClient::NextEnding() {
  auto simulator = mSimulator.lock();
  const std::vector<ServiceProfile::ShowEnding>& shows = simulator->Profile().shows;
  std::lock_guard lock(mMutex);
  return shows[std::min(mShows++, shows.size() - 1)];
}

// The network fetches the next video by itself; with no fill it stays unavailable.
void SimulatedIronSourceClient::FillVideo(ServiceSimulator& simulator, int afterFrames) {
  if (!simulator.Profile().fill) return;
  // No listener is called for this event, only the flag changes, so an agent learns of a new video
  // by asking IsRewardedVideoAvailable.
  Later(simulator, afterFrames, "rewardedVideoAvailabilityChanged", {{"available", true}}, [this] {
    std::lock_guard lock(mMutex);
    mVideoAvailable = true;
  });
}

void SimulatedIronSourceClient::Later(ServiceSimulator& simulator, int afterFrames,
                                      std::string name, nlohmann::json args,
                                      std::function<void()> deliver) {
  // An empty {} argument arrives as JSON null; turning it into an object gives all recorded events
  // the same shape.
  if (args.is_null()) args = nlohmann::json::object();
  simulator.Schedule(afterFrames, kService, std::move(name), std::move(args), std::move(deliver));
}

// The shared pointer returned keeps the listener alive through the callback, which then runs
// without the lock.
std::shared_ptr<IronSourceRewardedVideoListener> SimulatedIronSourceClient::Video() {
  std::lock_guard lock(mMutex);
  return mVideoListener.lock();
}

std::shared_ptr<IronSourceInterstitialListener> SimulatedIronSourceClient::Interstitial() {
  std::lock_guard lock(mMutex);
  return mInterstitialListener.lock();
}

}  // namespace Framework::Sdk
