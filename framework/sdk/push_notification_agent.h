#pragma once
// The base of the push-notification agents.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/sdk/sdk_agent.h"
#include "framework/sdk/sdk_settings.h"

namespace Framework::Sdk {

class PushNotificationAgent : public SdkAgent {
  ENGINE_OBJECT(PushNotificationAgent)

 public:
  using TimePoint = std::chrono::system_clock::time_point;

  const std::optional<SdkSettings::PushNotification>& MSettings() const { return mSettings; }

  // True at once when initialised; false without settings or when the service cannot start.
  bool Init(const SdkSettings::PushNotification* settings);

  virtual void PushLocalNotification(const std::string& title, const std::string& message,
                                     TimePoint time, bool repeat) = 0;
  virtual void PushLocalNotification(const std::string& title, const std::string& message,
                                     std::int64_t intervalMilliseconds, bool repeat) = 0;
  virtual void CancelAllNotifications() = 0;
  // Registers the notification channel of the settings.
  virtual void SetChannel() = 0;

 private:
  std::optional<SdkSettings::PushNotification> mSettings;
};

}  // namespace Framework::Sdk
