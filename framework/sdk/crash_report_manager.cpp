/*
 * Creates crash-report agents by class name from the settings and keeps those that started. Each
 * one gets its version, is initialised and then receives the device id as user id, in that order.
 * Null or empty settings count as success and leave the present agents as they are.
 */
#include "framework/sdk/crash_report_manager.h"

#include <utility>

#include "engine/platform/platform.h"
#include "framework/core/log.h"
#include "framework/sdk/reflect_utility.h"

ENGINE_REGISTER(Framework::Sdk::CrashReportManager, "Framework.Sdk.CrashReportManager", Sdk,
                .Base<Engine::Object>())

namespace Framework::Sdk {

const std::shared_ptr<CrashReportManager>& CrashReportManager::Inst() {
  // Created at the first call; the language makes this initialisation run once, even with several
  // threads.
  static const std::shared_ptr<CrashReportManager> sInst = std::make_shared<CrashReportManager>();
  return sInst;
}

bool CrashReportManager::Init(const std::vector<SdkSettings::CrashReport>* settings,
                              const std::string& version) {
  if (!settings || settings->empty()) {
    Log::Info("CrashReportManager: Empty Settings");
    return true;
  }
  _mAgents.clear();
  for (const SdkSettings::CrashReport& s : *settings) {
    std::shared_ptr<CrashReportAgent> agent = CreateAgent(&s, version);
    if (!agent) return false;
    _mAgents.push_back(std::move(agent));
  }
  return true;
}

std::shared_ptr<CrashReportAgent> CrashReportManager::CreateAgent(const SdkSettings::CrashReport* s,
                                                                  const std::string& version) {
  if (!s) {
    Log::Error("CrashReportManager.CreateAgent: Null Settings");
    return nullptr;
  }
  if (s->AgentName.empty()) {
    Log::Error("CrashReportManager.CreateAgent: Empty AgentName");
    return nullptr;
  }
  // AgentName selects the class to create, which must derive from CrashReportAgent.
  auto agent = ReflectUtility::CreateDerivedInstance<CrashReportAgent>(s->AgentName);
  if (!agent) return nullptr;
  // Set before Init, because the Bugly agent passes it to the service while starting.
  agent->Version = version;
  if (!agent->Init(s)) return nullptr;
  // Uses the platform's identifier as it is, without the "ANDROID-" prefix of DeviceID::Get.
  agent->SetUserId(Engine::Platform::Current().Facts().deviceUniqueIdentifier);
  return agent;
}

void CrashReportManager::Destroy() {
  for (const std::shared_ptr<CrashReportAgent>& agent : _mAgents) agent->Destroy();
  _mAgents.clear();
}

}  // namespace Framework::Sdk
