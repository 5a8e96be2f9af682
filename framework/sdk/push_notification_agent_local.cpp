/*
 * Forwards each notification call to the Android scheduler that the constructor creates, and keeps
 * no schedule of its own. The channel settings come from the base class, which stores them during
 * Init, so SetChannel has an effect only after that.
 */
#include "framework/sdk/push_notification_agent_local.h"

#include "framework/sdk/android_push_notification.h"

ENGINE_REGISTER(Framework::Sdk::PushNotificationAgentLocal,
                "Framework.Sdk.PushNotificationAgentLocal", Sdk,
                .Base<Framework::Sdk::PushNotificationAgent>())

namespace Framework::Sdk {

PushNotificationAgentLocal::PushNotificationAgentLocal()
    : mPushNotification(std::make_shared<AndroidPushNotification>()) {}

void PushNotificationAgentLocal::PushLocalNotification(const std::string& title,
                                                       const std::string& message, TimePoint time,
                                                       bool repeat) {
  mPushNotification->PushLocalNotification(title, message, time, repeat);
}

void PushNotificationAgentLocal::PushLocalNotification(const std::string& title,
                                                       const std::string& message,
                                                       std::int64_t intervalMilliseconds,
                                                       bool repeat) {
  mPushNotification->PushLocalNotification(title, message, intervalMilliseconds, repeat);
}

void PushNotificationAgentLocal::CancelAllNotifications() {
  mPushNotification->CancelAllNotifications();
}

void PushNotificationAgentLocal::SetChannel() {
  // Without stored settings there is no channel to describe, and the call does nothing.
  if (MSettings()) mPushNotification->SetChannel(*MSettings());
}

bool PushNotificationAgentLocal::InitImpl() {
  // The scheduler exists since the constructor, so nothing is left to start, and a first Init
  // succeeds whenever it is given settings.
  return true;
}

// Notifications already scheduled are not cancelled here; CancelAllNotifications does that.
void PushNotificationAgentLocal::DestroyImpl() {}

void PushNotificationAgentLocal::SetUserIdImpl(const std::string&) {}

}  // namespace Framework::Sdk
