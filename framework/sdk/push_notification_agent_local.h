/*
 * Fits an on-device scheduler into the push agent's interface, so that the manager can create and
 * drive it like any other push agent.
 */
#pragma once
// Local notifications scheduled on the device itself.

#include <memory>

#include "framework/sdk/i_push_notification.h"
#include "framework/sdk/push_notification_agent.h"

namespace Framework::Sdk {

class PushNotificationAgentLocal final : public PushNotificationAgent {
  ENGINE_OBJECT(PushNotificationAgentLocal)

 public:
  // Takes no arguments, which creation by class name requires.
  PushNotificationAgentLocal();

  void PushLocalNotification(const std::string& title, const std::string& message, TimePoint time,
                             bool repeat) override;
  void PushLocalNotification(const std::string& title, const std::string& message,
                             std::int64_t intervalMilliseconds, bool repeat) override;
  void CancelAllNotifications() override;
  void SetChannel() override;

 protected:
  bool InitImpl() override;
  void DestroyImpl() override;
  void SetUserIdImpl(const std::string& uid) override;

 private:
  // Set in the constructor and not replaced afterwards, so the methods use it without a null
  // check.
  std::shared_ptr<IPushNotification> mPushNotification;
};

}  // namespace Framework::Sdk
