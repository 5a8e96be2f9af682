#pragma once
// The IronSource ad service as its client library offers it. Events arrive on any thread; the
// listeners are held weakly, so an agent that has gone away hears nothing.

#include <cstdint>
#include <memory>
#include <string>

namespace Framework::Sdk {

struct IronSourcePlacement {
  std::string rewardName;
  std::int32_t rewardAmount = 0;
};

struct IronSourceError {
  std::int32_t code = 0;
  std::string description;
};

class IronSourceRewardedVideoListener {
 public:
  virtual ~IronSourceRewardedVideoListener() = default;
  virtual void OnRewardedVideoAdOpened() = 0;
  virtual void OnRewardedVideoAdClosed() = 0;
  virtual void OnRewardedVideoAdRewarded(const IronSourcePlacement& placement) = 0;
  virtual void OnRewardedVideoAdShowFailed(const IronSourceError& error) = 0;
};

class IronSourceInterstitialListener {
 public:
  virtual ~IronSourceInterstitialListener() = default;
  virtual void OnInterstitialAdReady() = 0;
  virtual void OnInterstitialAdLoadFailed(const IronSourceError& error) = 0;
  virtual void OnInterstitialAdShowSucceeded() = 0;
  virtual void OnInterstitialAdShowFailed(const IronSourceError& error) = 0;
  virtual void OnInterstitialAdClicked() = 0;
  virtual void OnInterstitialAdOpened() = 0;
  virtual void OnInterstitialAdClosed() = 0;
};

class IIronSourceClient {
 public:
  virtual ~IIronSourceClient() = default;

  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void Init(const std::string& appKey) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual bool IsInterstitialReady() = 0;
  // An empty placement name shows the default placement.
  virtual void ShowRewardedVideo(const std::string& placementName) = 0;
  virtual void ShowInterstitial() = 0;
  virtual void OnApplicationPause(bool pause) = 0;
  virtual void SetRewardedVideoListener(
      std::weak_ptr<IronSourceRewardedVideoListener> listener) = 0;
  virtual void SetInterstitialListener(std::weak_ptr<IronSourceInterstitialListener> listener) = 0;
};

}  // namespace Framework::Sdk
