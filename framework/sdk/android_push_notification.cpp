/*
 * Turns a fire time into a notification id and hands each notification to the platform's
 * local-notification service. A call with a delay first becomes one with an absolute time, which
 * then gets its id, is logged and is sent. SetChannel both registers the channel and keeps its
 * settings, and later notifications take their channel id from that copy, so it belongs before the
 * first push.
 */
#include "framework/sdk/android_push_notification.h"

#include <cstdio>
#include <ctime>
#include <limits>

#include "framework/core/log.h"
#include "framework/sdk/sdk_clock.h"
#include "framework/sdk/sdk_services.h"
#include "framework/services/random.h"
#include "framework/services/utility.h"

namespace Framework::Sdk {

namespace {

constexpr std::int32_t kRandomSpan = 10000;
// Passed with each notification; the callers' repeat argument is left unnamed and has no effect on
// it.
constexpr std::chrono::hours kRepeatInterval{24};

// Gives 18 digits in the device's time zone: 5 March 2024, 07:08:09 and 123 microseconds becomes
// "240305070809000123".
std::string LocalTimeText(IPushNotification::TimePoint time) {
  using namespace std::chrono;
  const std::time_t seconds = system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The remainder is negative for a time before 1970, so -1 is printed as 999999 below.
  const auto micros = duration_cast<microseconds>(time.time_since_epoch()).count() % 1000000;
  char text[32];
  std::snprintf(text, sizeof(text), "%02d%02d%02d%02d%02d%02d%06lld", local.tm_year % 100,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<long long>(micros < 0 ? micros + 1000000 : micros));
  return text;
}

// FNV-1a.
std::int32_t Hash32(const std::string& text) {
  std::uint32_t hash = 2166136261u;
  // Unsigned arithmetic wraps by definition, which the hash relies on; the signed result may be
  // negative.
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return static_cast<std::int32_t>(hash);
}

}  // namespace

// The hash's absolute value is taken in 64 bits and kept below the largest id less the random
// span, so that the id never overflows into a negative number.
std::int32_t AndroidPushNotification::NotificationId(TimePoint time) {
  // A hash of -2147483648 has the magnitude 2147483648, which 32 bits cannot hold; the remainder
  // by 2147473647 then gives the base 10001.
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(Hash32(LocalTimeText(time))));
  const std::int64_t base =
      magnitude %
      (static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) - kRandomSpan);
  return static_cast<std::int32_t>(base + Utility::Random().RangeInt(0, kRandomSpan));
}

void AndroidPushNotification::PushLocalNotification(const std::string& title,
                                                    const std::string& message, TimePoint time,
                                                    bool) {
  const std::int32_t id = NotificationId(time);
  Log::Info("PushLocalNotification id: {0}, time: {1}", id, LocalTimeText(time));
  // Before SetChannel has run, the channel id sent is empty.
  SdkServices::LocalNotifications()->Send({id, title, message, time,
                                           std::chrono::milliseconds(kRepeatInterval),
                                           mSetting ? mSetting->ChannelId : std::string()});
}

void AndroidPushNotification::PushLocalNotification(const std::string& title,
                                                    const std::string& message,
                                                    std::int64_t timeMilliseconds, bool) {
  PushLocalNotification(title, message,
                        SdkClock::Now() + std::chrono::milliseconds(timeMilliseconds), false);
}

void AndroidPushNotification::CancelAllNotifications() {
  SdkServices::LocalNotifications()->CancelAll();
}

void AndroidPushNotification::SetChannel(const SdkSettings::PushNotification& settings) {
  mSetting = settings;
  SdkServices::LocalNotifications()->RegisterChannel(settings.ChannelId, settings.ChannelName,
                                                     settings.ChannelDesc, kChannelImportance);
}

}  // namespace Framework::Sdk
