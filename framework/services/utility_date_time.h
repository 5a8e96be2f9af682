#pragma once
// Local wall-clock time stamps. They are ahead of or behind true Unix time by the device's
// time-zone offset: the client clock of the game-server protocol, compared only with each other.

#include <chrono>
#include <cstdint>

#include "engine/core/type_builder.h"
#include "framework/services/utility.h"

namespace Framework {

class Utility::DateTime {
  ENGINE_TYPE(DateTime)

 public:
  DateTime() = delete;

  // Midnight at the start of 1 January 1970, with no time zone attached.
  static constexpr std::chrono::local_seconds UnixDateTimeBegin{};

  // Local time now minus UnixDateTimeBegin, rounded to the nearest whole second or millisecond
  // (halves to even).
  static std::int64_t GetTimeStamp();
  static std::int64_t GetTimeStampMs();
  // The same for a given instant, with the time-zone offset in force at that instant.
  static std::int64_t GetTimeStamp(std::chrono::system_clock::time_point instant);
  static std::int64_t GetTimeStampMs(std::chrono::system_clock::time_point instant);

  // The local time of `instant` since UnixDateTimeBegin in 100-nanosecond ticks, rounded down.
  static std::int64_t LocalTicks(std::chrono::system_clock::time_point instant);
};

}  // namespace Framework
