#pragma once
// A length of time as the script holds it: a value counted in 100-nanosecond ticks, read whole
// or as fractional totals (the length of an absence: `OfflineDuration.TotalSeconds`).

#include <cstdint>
#include <string>

#include "engine/core/type_builder.h"

namespace Framework {

class TimeSpan {
  ENGINE_TYPE(TimeSpan)

 public:
  static constexpr std::int64_t TicksPerSecond = 10'000'000;

  TimeSpan() = default;
  explicit TimeSpan(std::int64_t ticks) : mTicks(ticks) {}

  std::int64_t Ticks() const { return mTicks; }
  double TotalMilliseconds() const { return TotalSeconds() * 1000.0; }
  double TotalSeconds() const {
    return static_cast<double>(mTicks) / static_cast<double>(TicksPerSecond);
  }
  double TotalMinutes() const { return TotalSeconds() / 60.0; }
  double TotalHours() const { return TotalSeconds() / 3600.0; }
  double TotalDays() const { return TotalSeconds() / 86400.0; }
  // Seconds with fractions, for logs: "600.5s".
  std::string ToString() const;

  bool operator==(const TimeSpan&) const = default;

 private:
  std::int64_t mTicks = 0;
};

}  // namespace Framework
