#pragma once
// The wall clock the agents read: the ads' time windows, the notifications' fire times. It is
// the system clock unless a source is set (the service simulator sets its own, which runs with
// the frames; tests set a hand-driven one). Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>

namespace Framework::Sdk {

class SdkClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Source = std::function<TimePoint()>;

  SdkClock() = delete;

  static TimePoint Now();
  // The local time of Now() in ticks of 100 ns.
  static std::int64_t NowTicks();
  // An empty source goes back to the system clock. Returns the source it replaces.
  static Source SetSource(Source source);
};

}  // namespace Framework::Sdk
