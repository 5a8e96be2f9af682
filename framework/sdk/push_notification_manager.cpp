/*
 * Owns at most one push agent and passes notification calls on to it. Init takes a settings entry
 * to CreateAgent, which builds the class named there, starts it, gives it a user id and registers
 * its channel. The agent then serves every push and cancel until Destroy.
 */
#include "framework/sdk/push_notification_manager.h"

#include "engine/platform/platform.h"
#include "framework/core/log.h"
#include "framework/sdk/reflect_utility.h"

ENGINE_REGISTER(Framework::Sdk::PushNotificationManager, "Framework.Sdk.PushNotificationManager",
                Sdk, .Base<Engine::Object>())

namespace Framework::Sdk {

const std::shared_ptr<PushNotificationManager>& PushNotificationManager::Inst() {
  static const std::shared_ptr<PushNotificationManager> sInst =
      std::make_shared<PushNotificationManager>();
  return sInst;
}

bool PushNotificationManager::Init(const std::vector<SdkSettings::PushNotification>* settings) {
  if (!settings || settings->empty()) {
    Log::Info("Empty PushNotification Settings");
    return true;
  }
  _mAgent = CreateAgent(&settings->front());
  // A failed creation leaves _mAgent null, so later pushes and cancels do nothing.
  return _mAgent != nullptr;
}

std::shared_ptr<PushNotificationAgent> PushNotificationManager::CreateAgent(
    const SdkSettings::PushNotification* s) {
  if (!s) {
    Log::Error("PushNotificationManager.CreateAgent: Null Settings");
    return nullptr;
  }
  if (s->AgentName.empty()) {
    Log::Error("PushNotificationManager.CreateAgent: Empty AgentName");
    return nullptr;
  }
  // The name must lead to a creatable class derived from PushNotificationAgent; otherwise this is
  // null and ReflectUtility has logged the reason.
  auto agent = ReflectUtility::CreateDerivedInstance<PushNotificationAgent>(s->AgentName);
  if (!agent || !agent->Init(s)) return nullptr;
  // The device id serves as the user id; SetUserId turns an empty one into "Unknown".
  agent->SetUserId(Engine::Platform::Current().Facts().deviceUniqueIdentifier);
  // Must follow Init, which stores the settings that the local agent's SetChannel reads.
  agent->SetChannel();
  return agent;
}

void PushNotificationManager::PushLocalNotification(const std::string& title,
                                                    const std::string& message,
                                                    PushNotificationAgent::TimePoint time,
                                                    bool repeat) {
  if (_mAgent) _mAgent->PushLocalNotification(title, message, time, repeat);
}

void PushNotificationManager::CancelAllNotifications() {
  if (_mAgent) _mAgent->CancelAllNotifications();
}

void PushNotificationManager::Destroy() {
  // The service is stopped while the agent is still held. A second Destroy finds null and does
  // nothing.
  if (_mAgent) _mAgent->Destroy();
  _mAgent.reset();
}

}  // namespace Framework::Sdk
