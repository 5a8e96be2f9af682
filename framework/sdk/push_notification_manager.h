#pragma once
// Schedules and cancels local notifications through the first agent that the settings list.
// Without an agent the calls do nothing.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/sdk/push_notification_agent.h"
#include "framework/sdk/sdk_settings.h"

namespace Framework::Sdk {

class PushNotificationManager final : public Engine::Object {
  ENGINE_OBJECT(PushNotificationManager)

 public:
  static const std::shared_ptr<PushNotificationManager>& Inst();

  // True with no settings; only the first entry is used.
  bool Init(const std::vector<SdkSettings::PushNotification>* settings);
  std::shared_ptr<PushNotificationAgent> CreateAgent(const SdkSettings::PushNotification* s);
  void PushLocalNotification(const std::string& title, const std::string& message,
                             PushNotificationAgent::TimePoint time, bool repeat);
  void CancelAllNotifications();
  // Stops the agent and drops it.
  void Destroy();

  const std::shared_ptr<PushNotificationAgent>& Agent() const { return _mAgent; }

 private:
  std::shared_ptr<PushNotificationAgent> _mAgent;
};

}  // namespace Framework::Sdk
