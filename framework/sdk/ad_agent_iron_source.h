#pragma once
// The ad agent over IronSource. The service has no splash ads, so a splash agent does not start;
// it loads rewarded videos by itself, so a load only reports that one is there.

#include <memory>

#include "framework/sdk/ad_agent.h"
#include "framework/sdk/i_iron_source_client.h"

namespace Framework::Sdk {

class AdAgentIronSource final : public AdAgent {
  ENGINE_OBJECT(AdAgentIronSource)

 public:
  AdAgentIronSource() = default;

  void OnApplicationPause(bool pause) override;

 protected:
  bool InitImpl() override;
  void DestroyImpl() override;
  void SetUserIdImpl(const std::string& uid) override;
  bool LoadRewardAdImpl() override;
  bool ShowRewardAdImpl(const std::string& adPlacementName) override;

 private:
  class Listener;

  std::shared_ptr<IIronSourceClient> mClient;
  std::shared_ptr<Listener> mListener;
};

}  // namespace Framework::Sdk
