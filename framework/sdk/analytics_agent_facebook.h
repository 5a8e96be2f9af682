#pragma once
// Analytics through Facebook app events: scenes become app events through a fixed map; scenes
// without an event are dropped.

#include <memory>

#include "framework/sdk/analytics_agent.h"
#include "framework/sdk/analytics_event_maps.h"
#include "framework/sdk/i_facebook_client.h"

namespace Framework::Sdk {

class AnalyticsAgentFacebook final : public AnalyticsAgent {
  ENGINE_OBJECT(AnalyticsAgentFacebook)

 public:
  std::uint32_t Type() const override;

 protected:
  bool InitImpl() override;
  void DestroyImpl() override;
  void SetUserIdImpl(const std::string& uid) override;
  void LogEventImpl(const std::string& eventId) override;
  void LogEventImpl(const std::string& eventId, nlohmann::json& parameters) override;

 private:
  std::shared_ptr<IFacebookClient> mClient;
  AnalyticsEventMaps::Map mMap;
};

}  // namespace Framework::Sdk
