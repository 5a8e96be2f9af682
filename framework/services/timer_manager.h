#pragma once
// Timers by 32-bit id, measured in TickManager ticks and advanced once per frame by Update.
//
//   std::uint32_t id = TimerManager::CreateTimer(500, 100, onUpdate, 1000, onComplete);
//   ...
//   TimerManager::ReleaseTimer(id);
//
// A timer created during a frame, from a timer callback too, becomes active at the next Update
// and is first advanced by that frame's ticks. Releasing is deferred to the start of the next
// Update: a released timer later in the running pass still advances in it. A completed timer is
// found by GetTimer until the next Update removes it. Active timers advance in order of id, which
// is the order of creation. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/type_builder.h"
#include "framework/services/timer.h"

namespace Framework {

class TimerManager {
  ENGINE_TYPE(TimerManager)

 public:
  TimerManager() = delete;

  static void Init() {}
  // Gives every timer back to the pool. Ids go on counting: an id held from before never names
  // a new timer.
  static void Destroy();

  // Waits `delay` ticks, then calls `onUpdate` at once and whenever `updateInterval` ticks have
  // passed since its last call (never when the interval is 0 or less), and `onComplete` once
  // `duration` ticks have passed after the delay (never when the duration is 0 or less). The id
  // is never 0, so callers can keep 0 to mean "no timer".
  static std::uint32_t CreateTimer(std::int64_t delay, std::int64_t updateInterval,
                                   Timer::UpdateCallback onUpdate, std::int64_t duration,
                                   Timer::CompleteCallback onComplete);
  // Calls `onComplete` once `delay` ticks have passed; a delay of 0 or less never completes.
  static std::uint32_t DelayTimer(std::int64_t delay, Timer::CompleteCallback onComplete);
  // Discards the timer at the start of the next Update; ids not held are ignored.
  static void ReleaseTimer(std::uint32_t id);
  // The active timer, or null (also for a timer created since the last Update).
  static std::shared_ptr<Timer> GetTimer(std::uint32_t id);

  // Removes the released and completed timers, activates the new ones, advances the active
  // ones. An exception from a callback ends the pass there: the timers after it advance from
  // the next frame on.
  static void Update();

 private:
  friend class Timer;
  // The methods of a timer that the manager holds act on the state kept here; each returns false
  // for any other timer.
  static bool InitHeld(const Timer& timer, const Timer::Clock& clock,
                       Timer::UpdateCallback& onUpdate, Timer::CompleteCallback& onComplete);
  static bool ResetHeld(const Timer& timer);
  static bool UpdateHeld(const Timer& timer, bool& completed);
};

}  // namespace Framework
