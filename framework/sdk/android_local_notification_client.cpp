/*
 * Passes notification channels, scheduled notifications and cancellation to the Android plugin,
 * turning times into plain numbers on the way.
 */
#include "framework/sdk/android_local_notification_client.h"

#include <chrono>

namespace Framework::Sdk {

AndroidLocalNotificationClient::AndroidLocalNotificationClient()
    : mPlugin("com.tessarine.framework.sdk.NotificationPlugin", "NotificationEvents") {}

void AndroidLocalNotificationClient::RegisterChannel(const std::string& id, const std::string& name,
                                                     const std::string& description,
                                                     std::int32_t importance) {
  mPlugin.Call("registerChannel", {id, name, description, importance});
}

void AndroidLocalNotificationClient::Send(const LocalNotification& notification) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  // 64 bits are needed, as present-day milliseconds since the epoch do not fit into 32. The cast
  // drops fractions of a millisecond.
  const std::int64_t fireMs =
      duration_cast<milliseconds>(notification.fireTime.time_since_epoch()).count();
  // Zero tells the plugin that the notification has no repeat interval.
  const std::int64_t repeatMs =
      notification.repeatInterval ? notification.repeatInterval->count() : 0;
  // The plugin receives these by position, so their order must match its method.
  mPlugin.Call("sendNotification", {notification.id, notification.title, notification.text, fireMs,
                                    repeatMs, notification.channelId});
}

void AndroidLocalNotificationClient::CancelAll() {
  mPlugin.Call("cancelAll");
}

}  // namespace Framework::Sdk
