#pragma once
// The IronSource network of a simulated device: rewarded videos become available by themselves
// after the profile's fill delay, interstitials when asked for; a show ends as the profile's next
// show ending says. Events come from the simulator's thread.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "framework/sdk/i_iron_source_client.h"
#include "framework/sdk/service_simulator.h"

namespace Framework::Sdk {

class SimulatedIronSourceClient final : public IIronSourceClient {
 public:
  static constexpr const char* kService = "IronSource";

  explicit SimulatedIronSourceClient(std::weak_ptr<ServiceSimulator> simulator);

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
  ServiceProfile::ShowEnding NextEnding();
  void FillVideo(ServiceSimulator& simulator, int afterFrames);
  void Later(ServiceSimulator& simulator, int afterFrames, std::string name, nlohmann::json args,
             std::function<void()> deliver);
  std::shared_ptr<IronSourceRewardedVideoListener> Video();
  std::shared_ptr<IronSourceInterstitialListener> Interstitial();

  std::weak_ptr<ServiceSimulator> mSimulator;
  std::mutex mMutex;  // guards everything below: the simulator's thread changes it too
  std::weak_ptr<IronSourceRewardedVideoListener> mVideoListener;
  std::weak_ptr<IronSourceInterstitialListener> mInterstitialListener;
  bool mStarted = false;
  bool mVideoAvailable = false;
  bool mInterstitialReady = false;
  std::size_t mShows = 0;
};

}  // namespace Framework::Sdk
