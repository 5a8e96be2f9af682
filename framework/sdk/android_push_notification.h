#pragma once
// Local notifications on the notification channel of the settings, through the platform's
// local-notification service. Every notification repeats daily; its id comes from its fire time
// and a random part, so two for the same time get different ids with near certainty.

#include <cstdint>
#include <optional>

#include "framework/sdk/i_push_notification.h"

namespace Framework::Sdk {

class AndroidPushNotification final : public IPushNotification {
 public:
  // The platform's default importance.
  static constexpr std::int32_t kChannelImportance = 3;

  void PushLocalNotification(const std::string& title, const std::string& message, TimePoint time,
                             bool repeat) override;
  // Fires `timeMilliseconds` from now.
  void PushLocalNotification(const std::string& title, const std::string& message,
                             std::int64_t timeMilliseconds, bool repeat) override;
  void CancelAllNotifications() override;
  void SetChannel(const SdkSettings::PushNotification& settings) override;

  // A positive 32-bit id: the hash of the local time as "yyMMddHHmmssffffff", plus 0 to 9999.
  static std::int32_t NotificationId(TimePoint time);

 private:
  std::optional<SdkSettings::PushNotification> mSetting;
};

}  // namespace Framework::Sdk
