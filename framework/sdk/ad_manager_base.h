#pragma once
// A manager of one kind of ad: it creates the agent named by the settings entry in use and
// forwards the caller's requests and the frame, focus and pause to it. Without an agent every
// show request answers at once through its closing callback.
//
//   AdManager::Inst()->Init(&settings.AdSdks, settings.UsedAdSDKIndex);
//   AdManager::Inst()->ShowRewardAd(onClose, "DoubleCoins", "", onState);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/sdk/ad_agent.h"
#include "framework/sdk/sdk_settings.h"

namespace Framework::Sdk {

class AdManagerBase : public Engine::Object {
  ENGINE_OBJECT(AdManagerBase)

 public:
  AdAgent::AdType EType = AdAgent::AdType::None;

  // True with no settings (and no agent); otherwise whether the agent of entry `useIndex` was
  // created and started.
  bool Init(const std::vector<SdkSettings::Ad>* settings, std::int32_t useIndex);
  // Raises FrameworkException without `stateAction`.
  bool ShowRewardAd(AdAgent::CloseCallback onAdClose, std::string adPointName,
                    const std::string& adPlacementName, AdAgent::StateCallback stateAction);
  void CloseRewardAd();
  void OnUpdate();
  void OnApplicationPause(bool pause);
  void OnApplicationFocus(bool focus);
  // Stops the agent and drops it.
  void Destroy();

  const std::shared_ptr<AdAgent>& Agent() const { return _mAgent; }

 protected:
  // Sets EType.
  virtual void OnInit() = 0;

 private:
  std::shared_ptr<AdAgent> CreateAgent(const SdkSettings::Ad& settings) const;

  std::shared_ptr<AdAgent> _mAgent;
};

}  // namespace Framework::Sdk
