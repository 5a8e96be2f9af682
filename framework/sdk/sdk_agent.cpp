/*
 * Keeps the state that agents share and leaves the service's own work to the Impl methods.
 */
#include "framework/sdk/sdk_agent.h"

ENGINE_REGISTER(Framework::Sdk::SdkAgent, "Framework.Sdk.SdkAgent", Sdk, .Base<Engine::Object>())

namespace Framework::Sdk {

void SdkAgent::SetUserId(const std::string& uid) {
  const std::string id = uid.empty() ? std::string("Unknown") : uid;
  // Compared after the replacement, so two calls with an empty id reach SetUserIdImpl once, with
  // "Unknown".
  if (id == UserId) return;
  UserId = id;
  SetUserIdImpl(id);
}

void SdkAgent::Destroy() {
  DestroyImpl();
  Inited = false;
}

}  // namespace Framework::Sdk
