/*
 * Turns measured frame durations into scaled time and a count of fixed steps. The setters check
 * and store the settings; BeginFrame reads them once per frame, updates the deltas and sums, then
 * pays whole steps out of a nanosecond balance that carries over between frames. A changed setting
 * therefore takes effect at the next BeginFrame.
 */
#include "engine/loop/time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/console.h"

namespace Engine {

namespace {

bool Refuse(const char* setter, double value) {
  Console::LogWarning(std::string("Time.") + setter + "(" + std::to_string(value) +
                      "): value out of range, ignored");
  return false;
}

}  // namespace

Time::Time() : mStart(std::chrono::steady_clock::now()) {}

double Time::RealTimeSinceStart() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
}

bool Time::SetTimeScale(double scale) {
  // Written as a negated comparison so that NaN, which fails every ordering test, is refused too.
  if (!(scale >= 0) || std::isinf(scale)) return Refuse("SetTimeScale", scale);
  mTimeScale = scale;
  return true;
}

bool Time::SetFixedDeltaTime(double seconds) {
  if (!(seconds > 0) || std::isinf(seconds)) return Refuse("SetFixedDeltaTime", seconds);
  mFixedDeltaTime = seconds;
  return true;
}

bool Time::SetMaximumDeltaTime(double seconds) {
  if (!(seconds > 0) || std::isinf(seconds)) return Refuse("SetMaximumDeltaTime", seconds);
  mMaximumDeltaTime = seconds;
  return true;
}

int Time::BeginFrame(double unscaledDeltaSeconds) {
  const double measured =
      unscaledDeltaSeconds > 0 && std::isfinite(unscaledDeltaSeconds) ? unscaledDeltaSeconds : 0;
  ++mFrameCount;
  mUnscaledDeltaTime = measured;
  mDeltaTime = std::min(measured, mMaximumDeltaTime) * mTimeScale;
  mUnscaledTimeSinceStart += mUnscaledDeltaTime;
  mTimeSinceStart += mDeltaTime;

  mFixedOwedNs += ToNanoseconds(mDeltaTime);
  // At least 1 ns, because a fixed delta under half a nanosecond rounds to 0 and would divide by
  // zero below.
  const std::int64_t stepNs = std::max<std::int64_t>(1, ToNanoseconds(mFixedDeltaTime));
  // One frame advances fixed time by at most MaximumDeltaTime; time owed beyond that is dropped
  // rather than caught up, so a huge time scale cannot stall the loop in fixed steps.
  const std::int64_t maxSteps =
      std::max<std::int64_t>(1, ToNanoseconds(mMaximumDeltaTime) / stepNs);
  std::int64_t steps = mFixedOwedNs / stepNs;
  if (steps > maxSteps) {
    steps = maxSteps;
    // Drops the remainder too. With the defaults, a frame of a third of a second takes 16 steps
    // and leaves about 13 ms; a second such frame owes 17, takes 16 and starts again from 0.
    mFixedOwedNs = 0;
  } else {
    mFixedOwedNs -= steps * stepNs;
  }
  return static_cast<int>(steps);
}

std::int64_t Time::ToNanoseconds(double seconds) {
  return static_cast<std::int64_t>(std::llround(seconds * 1e9));
}

}  // namespace Engine
