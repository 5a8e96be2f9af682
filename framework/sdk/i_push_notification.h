/*
 * Offers scheduling in two forms that differ only in how the time is given, next to cancelling and
 * channel set-up.
 */
#pragma once
// A platform's way of scheduling local notifications, as the local push agent uses it.

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/type_builder.h"
#include "framework/sdk/sdk_settings.h"

namespace Framework::Sdk {

class IPushNotification {
  ENGINE_TYPE(IPushNotification)

 public:
  using TimePoint = std::chrono::system_clock::time_point;

  virtual ~IPushNotification() = default;

  virtual void PushLocalNotification(const std::string& title, const std::string& message,
                                     TimePoint time, bool repeat) = 0;
  // An integer time selects this overload and a time_point the other, since neither converts
  // implicitly to the other. The local agent forwards its intervalMilliseconds here.
  virtual void PushLocalNotification(const std::string& title, const std::string& message,
                                     std::int64_t timeMilliseconds, bool repeat) = 0;
  virtual void CancelAllNotifications() = 0;
  virtual void SetChannel(const SdkSettings::PushNotification& settings) = 0;
};

}  // namespace Framework::Sdk
