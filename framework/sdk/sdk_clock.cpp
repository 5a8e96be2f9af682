/*
 * Keeps one replaceable time source for the process; Now and NowTicks both read it, so they move
 * together.
 */
#include "framework/sdk/sdk_clock.h"

#include <utility>

#include "framework/services/utility_date_time.h"

namespace Framework::Sdk {

namespace {

SdkClock::Source& CurrentSource() {
  static SdkClock::Source sSource;
  return sSource;
}

}  // namespace

SdkClock::TimePoint SdkClock::Now() {
  const Source& source = CurrentSource();
  // An empty std::function tests false, and calling it would throw.
  return source ? source() : std::chrono::system_clock::now();
}

std::int64_t SdkClock::NowTicks() {
  return Utility::DateTime::LocalTicks(Now());
}

SdkClock::Source SdkClock::SetSource(Source source) {
  // Passing the returned source back to SetSource restores the earlier clock.
  return std::exchange(CurrentSource(), std::move(source));
}

}  // namespace Framework::Sdk
