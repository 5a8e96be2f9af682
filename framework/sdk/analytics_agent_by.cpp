/*
 * Passes analytics events on to ByEventManager with their ids unchanged. It keeps no state of its
 * own and has nothing to start or stop.
 */
#include "framework/sdk/analytics_agent_by.h"

#include "framework/sdk/analytics_manager.h"
#include "framework/sdk/by_event_manager.h"

ENGINE_REGISTER(Framework::Sdk::AnalyticsAgentBy, "Framework.Sdk.AnalyticsAgentBy", Sdk,
                .Base<Framework::Sdk::AnalyticsAgent>())

namespace Framework::Sdk {

std::uint32_t AnalyticsAgentBy::Type() const {
  return AnalyticsManager::A_TYPE_By;
}

bool AnalyticsAgentBy::InitImpl() {
  // Nothing to start here, but the base Init still requires settings with an AppKey.
  return true;
}

void AnalyticsAgentBy::DestroyImpl() {}

void AnalyticsAgentBy::SetUserIdImpl(const std::string&) {}

void AnalyticsAgentBy::LogEventImpl(const std::string& eventId) {
  // Stands for an event without parameters; the overload below passes the collected object.
  ByEventManager::LogEvent(eventId, nullptr);
}

void AnalyticsAgentBy::LogEventImpl(const std::string& eventId, nlohmann::json& parameters) {
  ByEventManager::LogEvent(eventId, parameters);
}

}  // namespace Framework::Sdk
