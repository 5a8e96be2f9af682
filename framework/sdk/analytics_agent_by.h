#pragma once
// ByteDance and GDT conversion events through the app's Android activity (ByEventManager);
// events keep their ids.

#include "framework/sdk/analytics_agent.h"

namespace Framework::Sdk {

class AnalyticsAgentBy final : public AnalyticsAgent {
  ENGINE_OBJECT(AnalyticsAgentBy)

 public:
  std::uint32_t Type() const override;

 protected:
  bool InitImpl() override;
  void DestroyImpl() override;
  void SetUserIdImpl(const std::string& uid) override;
  void LogEventImpl(const std::string& eventId) override;
  void LogEventImpl(const std::string& eventId, nlohmann::json& parameters) override;
};

}  // namespace Framework::Sdk
