#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

#include "framework/host/bindings/binding_list.h"
#include "framework/sdk/push_notification_manager.h"

namespace Framework::HostBindings {

namespace {

using Sdk::PushNotificationManager;

// The script names the fire time as a local time stamp in milliseconds (the local wall clock
// since 1 January 1970, as Utility.DateTime and ServerTime give it); the time zone's offset at
// that moment turns it into an instant.
std::chrono::system_clock::time_point FromLocalStamp(std::int64_t localMilliseconds) {
  const std::time_t guess = static_cast<std::time_t>(localMilliseconds / 1000);
  std::tm local{};
  const long offset = localtime_r(&guess, &local) ? local.tm_gmtoff : 0;
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(localMilliseconds) -
                                               std::chrono::seconds(offset));
}

void PushLocalNotification(PushNotificationManager& manager, const std::string& title,
                           const std::string& message, std::int64_t time, bool repeats) {
  manager.PushLocalNotification(title, message, FromLocalStamp(time), repeats);
}

}  // namespace

void BindPushNotificationManager(Bindings& bindings) {
  bindings.Class<PushNotificationManager>()
      .StaticProperty("Inst", &PushNotificationManager::Inst)
      .Method("PushLocalNotification", &PushLocalNotification,
              {"title", "message", "time", "repeats"})
      .Method("CancelAllNotifications", &PushNotificationManager::CancelAllNotifications);
}

}  // namespace Framework::HostBindings
