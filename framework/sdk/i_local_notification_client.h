/*
 * Describes a notification as plain data and the service that takes it: channels are registered by
 * id, notifications name theirs through channelId, and cancelling covers them all at once.
 */
#pragma once
// The platform's local-notification service.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Framework::Sdk {

struct LocalNotification {
  std::int32_t id = 0;
  std::string title;
  std::string text;
  std::chrono::system_clock::time_point fireTime;
  // No value means that the notification does not repeat.
  std::optional<std::chrono::milliseconds> repeatInterval;
  std::string channelId;
};

class ILocalNotificationClient {
 public:
  virtual ~ILocalNotificationClient() = default;

  virtual void RegisterChannel(const std::string& id, const std::string& name,
                               const std::string& description, std::int32_t importance) = 0;
  virtual void Send(const LocalNotification& notification) = 0;
  // Every scheduled and shown notification of the app.
  virtual void CancelAll() = 0;
};

}  // namespace Framework::Sdk
