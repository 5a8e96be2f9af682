/*
 * Computes time stamps from the local wall clock rather than from UTC. An instant is first turned
 * into local 100-nanosecond ticks, using the zone offset valid at that instant, and those ticks
 * are then divided down to seconds or milliseconds. The overloads without an argument pass the
 * current time to the ones that take an instant.
 */
#include "framework/services/utility_date_time.h"

#include <ctime>

ENGINE_REGISTER(Framework::Utility::DateTime, "Framework.Utility.DateTime", Framework, .AsStatic())

namespace Framework {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMillisecond = 10'000;

// Seconds east of UTC in force at `instant`.
std::int64_t UtcOffsetSeconds(std::chrono::system_clock::time_point instant) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
  std::tm local{};
  // An instant that cannot be converted counts as UTC.
  if (!localtime_r(&seconds, &local)) return 0;
  return local.tm_gmtoff;
}

// `ticks` / `unit`, rounded to the nearest whole number, halves to the even one.
std::int64_t DivideRoundingToEven(std::int64_t ticks, std::int64_t unit) {
  std::int64_t quotient = ticks / unit;
  std::int64_t remainder = ticks % unit;
  // Division truncates toward zero, so a negative remainder is moved into 0 ... unit - 1 to make
  // the quotient a floor. For -15,000,000 ticks in seconds, -1 and -5,000,000 become -2 and
  // 5,000,000.
  if (remainder < 0) {
    remainder += unit;
    --quotient;
  }
  const std::int64_t twice = remainder * 2;
  // Ties go to the even quotient: 2.5 s stays 2, 3.5 s becomes 4.
  if (twice > unit || (twice == unit && quotient % 2 != 0)) ++quotient;
  return quotient;
}

}  // namespace

std::int64_t Utility::DateTime::GetTimeStamp() {
  return GetTimeStamp(std::chrono::system_clock::now());
}

std::int64_t Utility::DateTime::GetTimeStampMs() {
  return GetTimeStampMs(std::chrono::system_clock::now());
}

std::int64_t Utility::DateTime::GetTimeStamp(std::chrono::system_clock::time_point instant) {
  return DivideRoundingToEven(LocalTicks(instant), kTicksPerSecond);
}

std::int64_t Utility::DateTime::GetTimeStampMs(std::chrono::system_clock::time_point instant) {
  return DivideRoundingToEven(LocalTicks(instant), kTicksPerMillisecond);
}

std::int64_t Utility::DateTime::LocalTicks(std::chrono::system_clock::time_point instant) {
  // Floor, unlike a plain duration cast, also rounds down for instants before 1970.
  const auto sinceEpoch = std::chrono::floor<Ticks>(instant.time_since_epoch());
  const auto local =
      std::chrono::local_time<Ticks>(sinceEpoch) + std::chrono::seconds(UtcOffsetSeconds(instant));
  return (local - UnixDateTimeBegin).count();
}

}  // namespace Framework
