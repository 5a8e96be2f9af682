#pragma once
// One timer of TimerManager: waits `delay` ticks, then calls its update callback at most once per
// `updateInterval` ticks and its completion callback once `duration` ticks have passed after the
// delay. Timers are pooled; TimerManager creates and releases them. While the manager holds a
// timer it keeps the timer's state with its other timers' and this object is the handle to it:
// its methods act on that state. Otherwise the timer keeps its state itself.

#include <cstdint>
#include <limits>

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "framework/services/i_reference.h"

namespace Framework {

class Timer final : public Engine::Object, public IReference {
  ENGINE_OBJECT(Timer)
 public:
  // Called with the ticks since the delay ended.
  using UpdateCallback = Engine::Delegate<void(std::int64_t)>;
  // Called with the timer's id.
  using CompleteCallback = Engine::Delegate<void(std::uint32_t)>;

  // What an advance reads and writes besides the callbacks. TimerManager keeps the clocks of its
  // timers side by side and advances them there.
  struct Clock {
    std::int64_t elapsedTick = 0;  // since creation, delay included
    std::int64_t delay = 0;
    std::int64_t updateInterval = 0;
    std::int64_t duration = 0;
    std::int64_t lastUpdateTick = 0;  // the time after the delay of the last update callback
    bool started = false;

    // Starts over: the delay runs again from now.
    void Reset() {
      elapsedTick = 0;
      lastUpdateTick = 0;
      started = false;
    }

    // Advances by `ticks` and calls back as due; true when the timer completed. On that advance a
    // due update callback comes first.
    bool Advance(std::int64_t ticks, std::uint32_t id, const UpdateCallback& onUpdate,
                 const CompleteCallback& onComplete) {
      elapsedTick += ticks;
      const std::int64_t t = TimeAfterDelay();
      if (t < 0) return false;
      if (updateInterval >= 1 && (!started || t - lastUpdateTick >= updateInterval)) {
        if (onUpdate) onUpdate(t);
        lastUpdateTick = t;
      }
      started = true;
      if (duration >= 1 && t >= duration) {
        if (onComplete) onComplete(id);
        return true;
      }
      return false;
    }

   private:
    // The largest int64 where a huge negative delay would overflow it.
    std::int64_t TimeAfterDelay() const {
      std::int64_t t = 0;
      return __builtin_sub_overflow(elapsedTick, delay, &t)
                 ? std::numeric_limits<std::int64_t>::max()
                 : t;
    }
  };

  // An interval of 0 or less means no update callbacks; a duration of 0 or less means the timer
  // never completes. Either callback may be empty.
  void Init(std::uint32_t id, std::int64_t delay, std::int64_t updateInterval,
            UpdateCallback onUpdate, std::int64_t duration, CompleteCallback onComplete);
  // Starts the timer over: its delay runs again from now.
  void Reset();
  // Id 0, no callbacks, everything zero.
  void Clear() override;

  // Advances by TickManager::DeltaTick; true when the timer completed on this advance.
  bool Update();

  std::uint32_t Id = 0;

 private:
  void Assign(std::uint32_t id, const Clock& clock, UpdateCallback onUpdate,
              CompleteCallback onComplete);

  // Unused while TimerManager holds the timer.
  Clock mClock;
  UpdateCallback mOnUpdate;
  CompleteCallback mOnComplete;
};

}  // namespace Framework
