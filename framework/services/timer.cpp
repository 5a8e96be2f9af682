/*
 * Advances a single timer through its delay, its repeated updates and its completion. Advance adds
 * the ticks and works from t, the time since the delay ended, which is negative while the delay
 * runs. TicksUntilDue predicts from the same fields when Advance will next act, so a change to the
 * conditions in one must be matched in the other.
 */
#include "framework/services/timer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "framework/services/tick_manager.h"

ENGINE_REGISTER(Framework::Timer, "Framework.Timer", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())

namespace Framework {

namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? kNever : sum;
}

// The time after the delay; the largest int64 where a huge negative delay would overflow it.
std::int64_t TimeAfterDelay(std::int64_t elapsedTick, std::int64_t delay) {
  std::int64_t t = 0;
  return __builtin_sub_overflow(elapsedTick, delay, &t) ? kNever : t;
}

}  // namespace

void Timer::Init(std::uint32_t id, std::int64_t delay, std::int64_t updateInterval,
                 UpdateCallback onUpdate, std::int64_t duration, CompleteCallback onComplete) {
  Id = id;
  mDelay = delay;
  mUpdateInterval = updateInterval;
  mOnUpdate = std::move(onUpdate);
  mDuration = duration;
  mOnComplete = std::move(onComplete);
  Reset();
}

void Timer::Reset() {
  mElapsedTick = 0;
  mLastUpdateTick = 0;
  mStarted = false;
}

void Timer::Clear() {
  // Assigning empty callbacks also lets go of whatever they captured, so a pooled timer does not
  // keep it alive.
  Init(0, 0, 0, nullptr, 0, nullptr);
}

bool Timer::Update() {
  return Advance(TickManager::DeltaTick());
}

bool Timer::Advance(std::int64_t ticks) {
  mElapsedTick += ticks;
  const std::int64_t t = TimeAfterDelay(mElapsedTick, mDelay);
  if (t < 0) return false;
  // The first advance past the delay calls back at once. Later calls are spaced from the last
  // actual one: with interval 100 and a call at t = 130, the next is due at 230, and a long frame
  // brings one call, not several.
  if (mUpdateInterval >= 1 && (!mStarted || t - mLastUpdateTick >= mUpdateInterval)) {
    if (mOnUpdate) mOnUpdate(t);
    mLastUpdateTick = t;
  }
  // Set without an update interval too, since TicksUntilDue uses it to tell whether the delay is
  // over.
  mStarted = true;
  if (mDuration >= 1 && t >= mDuration) {
    if (mOnComplete) mOnComplete(Id);
    return true;
  }
  return false;
}

std::int64_t Timer::TicksUntilDue() const {
  const std::int64_t t = TimeAfterDelay(mElapsedTick, mDelay);
  // With delay 500 and 200 ticks elapsed, t is -300 and 300 ticks remain.
  if (!mStarted) return std::max<std::int64_t>(-t, 0);
  std::int64_t due = kNever;
  if (mUpdateInterval >= 1) due = SaturatingAdd(mLastUpdateTick, mUpdateInterval);
  // The earlier event wins: last update at 100, interval 100 and duration 150 give min(200, 150),
  // so at t = 120 there are 30 ticks left.
  if (mDuration >= 1) due = std::min(due, mDuration);
  // The "never" value is returned untouched; subtracting t would make it look like a real, finite
  // wait.
  return due == kNever ? kNever : std::max<std::int64_t>(due - t, 0);
}

}  // namespace Framework
