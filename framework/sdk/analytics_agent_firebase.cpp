/*
 * Starts Firebase's dependency check, then forwards mapped scenes to the client once that check
 * has reported success. The check answers through a callback that shares nothing with the agent
 * but an atomic flag, and the logging methods read that flag through Ready. An event logged before
 * the flag is set is not queued for later.
 */
#include "framework/sdk/analytics_agent_firebase.h"

#include "engine/core/console.h"
#include "framework/core/log.h"
#include "framework/sdk/analytics_manager.h"
#include "framework/sdk/device_parameters.h"
#include "framework/sdk/sdk_services.h"

ENGINE_REGISTER(Framework::Sdk::AnalyticsAgentFirebase, "Framework.Sdk.AnalyticsAgentFirebase", Sdk,
                .Base<Framework::Sdk::AnalyticsAgent>())

namespace Framework::Sdk {

namespace {

// Strings are taken as they are because dump would put quotes around them; other values use their
// JSON text, so 5 becomes "5" and true becomes "true".
std::string TextOf(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::uint32_t AnalyticsAgentFirebase::Type() const {
  return AnalyticsManager::A_TYPE_FIREBASE;
}

bool AnalyticsAgentFirebase::InitImpl() {
  mClient = SdkServices::Firebase();
  mMap = AnalyticsEventMaps::Firebase();
  // The weak reference lets the answer arrive after the agent is gone: the lock then fails and
  // nothing is written.
  std::weak_ptr<std::atomic<bool>> ready = mReadyFlag;
  mClient->CheckAndFixDependencies([ready](const std::string& status) {
    if (status == "Available") {
      if (auto flag = ready.lock()) flag->store(true);
      return;
    }
    Log::Error("Could not resolve all Firebase dependencies: {0}", status);
  });
  return true;
}

void AnalyticsAgentFirebase::DestroyImpl() {
  mMap.clear();
}

void AnalyticsAgentFirebase::SetUserIdImpl(const std::string&) {}

// The pointer leads into mMap, so it is valid only until DestroyImpl clears the map; null means
// the scene has no event.
const std::string* AnalyticsAgentFirebase::Mapped(const std::string& sceneId) const {
  auto found = mMap.find(sceneId);
  return found == mMap.end() ? nullptr : &found->second;
}

void AnalyticsAgentFirebase::LogEventImpl(const std::string& sceneId) {
  const std::string* name = Mapped(sceneId);
  if (!Ready() || !name) return;
  mClient->LogEvent(*name);
  Engine::Console::Log("#### Track firebase scene : " + sceneId + ", eventId: " + *name);
}

void AnalyticsAgentFirebase::LogEventImpl(const std::string& sceneId, nlohmann::json& parameters) {
  if (parameters.empty()) return LogEventImpl(sceneId);
  IFirebaseClient::Parameters list;
  // Copies into a separate list, with the device parameters after the caller's, so the caller's
  // object stays unchanged.
  for (const auto& [key, value] : parameters.items()) list.emplace_back(key, TextOf(value));
  for (auto& parameter : DeviceParameters()) list.push_back(std::move(parameter));
  const std::string* name = Mapped(sceneId);
  if (!Ready() || !name) return;
  mClient->LogEvent(*name, list);
  Engine::Console::Log("#### Firebase logEventImpl: " + *name);
}

}  // namespace Framework::Sdk
