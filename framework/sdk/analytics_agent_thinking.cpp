/*
 * Passes events and user properties straight to the ThinkingData client, adding the project to
 * each call. InitImpl fetches the client first, because the user property methods it calls at its
 * end already go through it. Event ids need no map here, so DestroyImpl has nothing to empty.
 */
#include "framework/sdk/analytics_agent_thinking.h"

#include "engine/platform/platform.h"
#include "framework/sdk/analytics_manager.h"
#include "framework/sdk/device_id.h"
#include "framework/sdk/platform_name.h"
#include "framework/sdk/sdk_app_info.h"
#include "framework/sdk/sdk_services.h"

ENGINE_REGISTER(Framework::Sdk::AnalyticsAgentThinking, "Framework.Sdk.AnalyticsAgentThinking", Sdk,
                .Base<Framework::Sdk::AnalyticsAgent>())

namespace Framework::Sdk {

std::uint32_t AnalyticsAgentThinking::Type() const {
  return AnalyticsManager::A_TYPE_THINKING;
}

// The shell does not read the IMEI, so the service is told an empty one.
bool AnalyticsAgentThinking::InitImpl() {
  mClient = SdkServices::Thinking();
  const SdkAppInfo& app = SdkAppInfo::Current();
  // ThinkingData attaches super properties to every later event, so they are set before automatic
  // tracking starts; otherwise the first automatic events could lack them.
  mClient->SetSuperProperties({{"device_id", DeviceID::Get()},
                               {"os", PlatformName()},
                               {"os_version", Engine::Platform::Current().Facts().operatingSystem},
                               {"app_version", app.VersionName},
                               {"channel", app.ChannelId}},
                              Project());
  mClient->EnableAllAutoTrack(Project());
  // ThinkingData keeps the first value given by UserSetOnce, so a later start with another channel
  // does not replace it. This channel comes from the agent's settings, while the super property
  // above takes the one from the app info.
  UserSetOnce({{"channel", MSettings()->ChannelId}});
  UserSet({{"imei", ""}});
  return true;
}

void AnalyticsAgentThinking::DestroyImpl() {}

void AnalyticsAgentThinking::SetUserIdImpl(const std::string&) {}

void AnalyticsAgentThinking::LogEventImpl(const std::string& eventId) {
  mClient->Track(eventId, nlohmann::json::object(), Project());
}

void AnalyticsAgentThinking::LogEventImpl(const std::string& eventId, nlohmann::json& parameters) {
  mClient->Track(eventId, parameters, Project());
}

// Sends no event itself: ThinkingData starts a timer and adds the duration to the next tracked
// event with the same id.
void AnalyticsAgentThinking::LogTimeEvent(const std::string& eventId) {
  mClient->TimeEvent(eventId, Project());
}

void AnalyticsAgentThinking::UserSet(const nlohmann::json& properties) {
  mClient->UserSet(properties, Project());
}

void AnalyticsAgentThinking::UserAdd(const nlohmann::json& properties) {
  mClient->UserAdd(properties, Project());
}

void AnalyticsAgentThinking::UserSetOnce(const nlohmann::json& properties) {
  mClient->UserSetOnce(properties, Project());
}

}  // namespace Framework::Sdk
