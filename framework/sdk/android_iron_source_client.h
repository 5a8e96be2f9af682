#pragma once
// IronSource through its class of the app's Android plugin; its events come back as messages
// to the native object "IronSourceEvents", each with a JSON argument:
//   onRewardedVideoAdRewarded {"rewardName": "coins", "rewardAmount": 1}
//   onRewardedVideoAdShowFailed, onInterstitialAdLoadFailed, onInterstitialAdShowFailed
//     {"code": 509, "description": "No ads to show"}
//   the others: no argument.

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/sdk/android_sdk_plugin.h"
#include "framework/sdk/i_iron_source_client.h"

namespace Framework::Sdk {

class AndroidIronSourceClient final : public IIronSourceClient {
 public:
  static constexpr const char* kPluginClass = "com.tessarine.framework.sdk.IronSourcePlugin";
  static constexpr const char* kEventObject = "IronSourceEvents";

  AndroidIronSourceClient();

  void SetMetaData(const std::string& key, const std::string& value) override;
  void Init(const std::string& appKey) override;
  void LoadInterstitial() override;
  bool IsRewardedVideoAvailable() override;
  bool IsInterstitialReady() override;
  void ShowRewardedVideo(const std::string& placementName) override;
  void ShowInterstitial() override;
  void OnApplicationPause(bool pause) override;
  void SetRewardedVideoListener(std::weak_ptr<IronSourceRewardedVideoListener> listener) override;
  void SetInterstitialListener(std::weak_ptr<IronSourceInterstitialListener> listener) override;

 private:
  void Listen();
  void OnMessage(const std::string& method, const std::string& argument);
  static void Dispatch(const std::string& method, const nlohmann::json& json,
                       IronSourceRewardedVideoListener* video,
                       IronSourceInterstitialListener* interstitial);
  bool Ask(const char* method);

  AndroidSdkPlugin mPlugin;
  std::mutex mMutex;  // guards the listeners
  std::weak_ptr<IronSourceRewardedVideoListener> mRewardedVideo;
  std::weak_ptr<IronSourceInterstitialListener> mInterstitial;
};

}  // namespace Framework::Sdk
