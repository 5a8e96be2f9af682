#pragma once
// Attribution through Adjust: scenes become Adjust events by the tokens of the service account,
// which the settings carry (`EventTokens`: scene name to six lowercase letters and digits).
// Events with a revenue are tracked with it.

#include <map>
#include <memory>
#include <string>

#include "framework/sdk/analytics_agent.h"
#include "framework/sdk/i_adjust_client.h"

namespace Framework::Sdk {

class AnalyticsAgentAdjust final : public AnalyticsAgent {
  ENGINE_OBJECT(AnalyticsAgentAdjust)

 public:
  std::uint32_t Type() const override;

 protected:
  bool InitImpl() override;
  void DestroyImpl() override;
  void SetUserIdImpl(const std::string& uid) override;
  void LogEventImpl(const std::string& eventId) override;
  void LogEventImpl(const std::string& eventId, nlohmann::json& parameters) override;

 private:
  void BuildTokens();

  std::shared_ptr<IAdjustClient> mClient;
  std::map<std::string, std::string, std::less<>> mTokens;
};

}  // namespace Framework::Sdk
