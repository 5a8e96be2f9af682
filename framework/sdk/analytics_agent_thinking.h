/*
 * Declares the agent that adds timed events and user properties to the plain event logging, with
 * one client and one project for all of them.
 */
#pragma once
// Analytics through ThinkingData: events keep their ids; every call names the project by the
// settings' AppKey.

#include <memory>

#include "framework/sdk/analytics_agent.h"
#include "framework/sdk/i_thinking_client.h"

namespace Framework::Sdk {

class AnalyticsAgentThinking final : public AnalyticsAgent {
  ENGINE_OBJECT(AnalyticsAgentThinking)

 public:
  std::uint32_t Type() const override;
  void LogTimeEvent(const std::string& eventId) override;
  void UserSet(const nlohmann::json& properties) override;
  void UserAdd(const nlohmann::json& properties) override;
  void UserSetOnce(const nlohmann::json& properties) override;

 protected:
  bool InitImpl() override;
  void DestroyImpl() override;
  void SetUserIdImpl(const std::string& uid) override;
  void LogEventImpl(const std::string& eventId) override;
  void LogEventImpl(const std::string& eventId, nlohmann::json& parameters) override;

 private:
  // Returns a reference into the settings without copying, so the settings must be present and
  // stay alive during each client call.
  const std::string& Project() const { return MSettings()->AppKey; }

  std::shared_ptr<IThinkingClient> mClient;
};

}  // namespace Framework::Sdk
