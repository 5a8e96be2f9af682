/*
 * Collects one analytics event at a time and hands it to the concrete agent. LogEvent opens the
 * event, AddParam fills it and Flush sends it; all three share the pending id and parameters, and
 * an empty id means that no event is open.
 */
#include "framework/sdk/analytics_agent.h"

#include <utility>

#include "framework/core/framework_exception.h"
#include "framework/core/log.h"

ENGINE_REGISTER(Framework::Sdk::AnalyticsAgent, "Framework.Sdk.AnalyticsAgent", Sdk,
                .Base<Framework::Sdk::SdkAgent>())

namespace Framework::Sdk {

bool AnalyticsAgent::Init(const SdkSettings::Analytics* settings) {
  if (Inited) return true;
  if (!settings) {
    Log::Error("AnalyticsAgent.Init: Null Settings");
    return false;
  }
  if (settings->AppKey.empty()) {
    Log::Error("AnalyticsAgent.Init: AppKey is Empty, AgentName: " + settings->AgentName);
    return false;
  }
  // Copied before InitImpl, which may read the key and tokens through MSettings.
  mSettings = *settings;
  if (!InitImpl()) return false;
  // Set only after the service has started, so a failed Init can be tried again.
  Inited = true;
  return true;
}

AnalyticsAgent& AnalyticsAgent::LogEvent(const std::string& eventId) {
  if (!_mEventId.empty()) {
    Log::Error("AnalyticsAgent.LogEvent: EventId " + _mEventId + " has not Flushed");
  }
  _mEventId = eventId;
  // Starts from an empty object, so parameters of a dropped event do not leak into this one.
  _mParameters = nlohmann::json::object();
  return *this;
}

AnalyticsAgent& AnalyticsAgent::AddParam(const std::string& paramName, nlohmann::json paramValue) {
  if (_mParameters.contains(paramName)) {
    // The event stays open with its earlier value for the name.
    throw FrameworkException("AnalyticsAgent.AddParam: " + paramName +
                             " is given twice for one event.");
  }
  _mParameters[paramName] = std::move(paramValue);
  return *this;
}

void AnalyticsAgent::Flush() {
  if (_mEventId.empty()) {
    Log::Error("AnalyticsAgent.Flush: EventId ie empty");
    return;
  }
  if (_mParameters.empty()) {
    // Events without parameters take the overload without them, so an agent can treat the two
    // cases differently.
    LogEventImpl(_mEventId);
  } else {
    LogEventImpl(_mEventId, _mParameters);
  }
  // Closes the event. The parameters are reset as well because the agent received them by
  // reference and may have added keys.
  _mEventId.clear();
  _mParameters = nlohmann::json::object();
}

void AnalyticsAgent::LogTimeEvent(const std::string&) {}

std::uint32_t AnalyticsAgent::Type() const {
  return 0;
}

void AnalyticsAgent::UserSet(const nlohmann::json&) {}

void AnalyticsAgent::UserAdd(const nlohmann::json&) {}

void AnalyticsAgent::UserSetOnce(const nlohmann::json&) {}

}  // namespace Framework::Sdk
