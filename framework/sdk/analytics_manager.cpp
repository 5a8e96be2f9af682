/*
 * Creates the agents named in the settings and passes each call on to those whose type is in the
 * given mask. LogEvent stores its mask, and AddParam and Flush use that stored mask, so a chain
 * reaches the same agents from start to end. Since there is one stored mask, an event should be
 * flushed before the next one begins. With no agents, these calls log a warning and do nothing
 * else.
 */
#include "framework/sdk/analytics_manager.h"

#include <string>
#include <utility>

#include "engine/platform/platform.h"
#include "framework/core/log.h"
#include "framework/sdk/reflect_utility.h"

ENGINE_REGISTER(Framework::Sdk::AnalyticsManager, "Framework.Sdk.AnalyticsManager", Sdk,
                .Base<Engine::Object>())

namespace Framework::Sdk {

// The static local is created on the first call, and C++ guarantees that this happens once even
// with several threads.
const std::shared_ptr<AnalyticsManager>& AnalyticsManager::Inst() {
  static const std::shared_ptr<AnalyticsManager> sInst = std::make_shared<AnalyticsManager>();
  return sInst;
}

bool AnalyticsManager::Init(const std::vector<SdkSettings::Analytics>* settings) {
  // Returns before the list is cleared, so empty settings leave agents from an earlier call in
  // place.
  if (!settings || settings->empty()) {
    Log::Info("AnalyticsManager: Empty Settings");
    return true;
  }
  _mAgents.clear();
  for (const SdkSettings::Analytics& s : *settings) {
    std::shared_ptr<AnalyticsAgent> agent = CreateAgent(&s);
    if (!agent) return false;
    _mAgents.push_back(std::move(agent));
  }
  _mCurrentEventTypes = 0;
  return true;
}

std::shared_ptr<AnalyticsAgent> AnalyticsManager::CreateAgent(const SdkSettings::Analytics* s) {
  if (!s) {
    Log::Error("AnalyticsManager.CreateAgent: Null Settings");
    return nullptr;
  }
  if (s->AgentName.empty()) {
    Log::Error("AnalyticsManager.CreateAgent: Empty AgentName");
    return nullptr;
  }
  // The agent class is found by its name from the settings; an unknown name and a failed Init both
  // give null, which makes the manager's Init return false.
  auto agent = ReflectUtility::CreateDerivedInstance<AnalyticsAgent>(s->AgentName);
  if (!agent || !agent->Init(s)) return nullptr;
  // The device identifier serves as the user id, and it is set only after the agent has been
  // initialized.
  agent->SetUserId(Engine::Platform::Current().Facts().deviceUniqueIdentifier);
  return agent;
}

bool AnalyticsManager::Enabled(const char* call) const {
  if (!_mAgents.empty()) return true;
  Log::Warn(std::string("AnalyticsManager.") + call + ": Analytics not enabled");
  return false;
}

template <class F>
void AnalyticsManager::ForSelected(std::uint32_t types, F action) {
  for (const std::shared_ptr<AnalyticsAgent>& agent : _mAgents) {
    // With mask 0xFFFF, type 2 gives 2 and is chosen; with mask 2, type 32 gives 0 and is not. A
    // type of 0 would match every mask.
    if ((types & agent->Type()) == agent->Type()) action(*agent);
  }
}

AnalyticsManager& AnalyticsManager::LogEvent(const std::string& eventId, std::uint32_t types) {
  if (!Enabled("LogEvent")) return *this;
  // Remembered for the AddParam and Flush calls that follow, which have no mask of their own to go
  // by.
  _mCurrentEventTypes = types;
  ForSelected(types, [&](AnalyticsAgent& agent) { agent.LogEvent(eventId); });
  return *this;
}

AnalyticsManager& AnalyticsManager::AddParam(const std::string& paramName,
                                             nlohmann::json paramValue, std::uint32_t) {
  if (!Enabled("AddParam")) return *this;
  ForSelected(_mCurrentEventTypes,
              [&](AnalyticsAgent& agent) { agent.AddParam(paramName, paramValue); });
  return *this;
}

AnalyticsManager& AnalyticsManager::UserSet(const nlohmann::json& properties, std::uint32_t types) {
  if (!Enabled("UserSet")) return *this;
  ForSelected(types, [&](AnalyticsAgent& agent) { agent.UserSet(properties); });
  return *this;
}

AnalyticsManager& AnalyticsManager::UserSetOnce(const nlohmann::json& properties,
                                                std::uint32_t types) {
  if (!Enabled("UserSetOnce")) return *this;
  ForSelected(types, [&](AnalyticsAgent& agent) { agent.UserSetOnce(properties); });
  return *this;
}

AnalyticsManager& AnalyticsManager::UserAdd(const nlohmann::json& properties, std::uint32_t types) {
  if (!Enabled("UserAdd")) return *this;
  ForSelected(types, [&](AnalyticsAgent& agent) { agent.UserAdd(properties); });
  return *this;
}

void AnalyticsManager::Flush() {
  if (!Enabled("Flush")) return;
  ForSelected(_mCurrentEventTypes, [](AnalyticsAgent& agent) { agent.Flush(); });
  // Ends the chain: a zero mask selects no agent with a nonzero type, so a later AddParam has no
  // effect until the next LogEvent.
  _mCurrentEventTypes = 0;
}

void AnalyticsManager::Destroy() {
  // Agents are told to stop before the list lets go of them, because another holder of the shared
  // pointer may keep one alive.
  for (const std::shared_ptr<AnalyticsAgent>& agent : _mAgents) agent->Destroy();
  _mAgents.clear();
  _mCurrentEventTypes = 0;
}

}  // namespace Framework::Sdk
