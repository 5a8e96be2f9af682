/*
 * Looks each scene up in a map built during initialization and hands the resulting event name to
 * the shared Facebook client. InitImpl must run before any logging, since it sets both the client
 * and the map. DestroyImpl empties only the map, after which lookups find nothing and no event is
 * sent.
 */
#include "framework/sdk/analytics_agent_facebook.h"

#include "engine/core/console.h"
#include "framework/sdk/analytics_manager.h"
#include "framework/sdk/device_parameters.h"
#include "framework/sdk/sdk_services.h"

ENGINE_REGISTER(Framework::Sdk::AnalyticsAgentFacebook, "Framework.Sdk.AnalyticsAgentFacebook", Sdk,
                .Base<Framework::Sdk::AnalyticsAgent>())

namespace Framework::Sdk {

std::uint32_t AnalyticsAgentFacebook::Type() const {
  return AnalyticsManager::A_TYPE_FACEBOOK;
}

bool AnalyticsAgentFacebook::InitImpl() {
  mClient = SdkServices::Facebook();
  if (mClient->IsInitialized()) {
    mClient->ActivateApp();
  } else {
    // The callback holds only a weak reference, so a pending initialization does not keep the
    // client alive; if the client is gone by then, activation is skipped.
    std::weak_ptr<IFacebookClient> client = mClient;
    mClient->Init([client] {
      if (auto service = client.lock()) service->ActivateApp();
    });
  }
  mMap = AnalyticsEventMaps::Facebook();
  return true;
}

void AnalyticsAgentFacebook::DestroyImpl() {
  mMap.clear();
}

void AnalyticsAgentFacebook::SetUserIdImpl(const std::string&) {}

void AnalyticsAgentFacebook::LogEventImpl(const std::string& sceneId) {
  auto found = mMap.find(sceneId);
  if (found == mMap.end()) return;
  mClient->LogAppEvent(found->second, std::nullopt, nlohmann::json::object());
  Engine::Console::Log("#### Track facebook scene : " + sceneId + ", eventId: " + found->second);
}

void AnalyticsAgentFacebook::LogEventImpl(const std::string& sceneId, nlohmann::json& parameters) {
  // An empty object takes the short overload, which sends neither a value nor the device
  // parameters.
  if (parameters.empty()) return LogEventImpl(sceneId);
  // Writes into the caller's object, and a device parameter replaces a caller's parameter of the
  // same key. This happens before the lookup, so the object changes even when the scene has no
  // event.
  for (auto& [key, value] : DeviceParameters()) parameters[key] = value;
  auto found = mMap.find(sceneId);
  if (found == mMap.end()) return;
  mClient->LogAppEvent(found->second, 0.0f, parameters);
  Engine::Console::Log("#### Facebook logEventImpl: " + found->second);
}

}  // namespace Framework::Sdk
