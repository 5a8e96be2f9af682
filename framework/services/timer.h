#pragma once
// One timer of TimerManager: waits `delay` ticks, then calls its update callback at most once per
// `updateInterval` ticks and its completion callback once `duration` ticks have passed after the
// delay. Timers are pooled; TimerManager creates and releases them.

#include <cstdint>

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

  // An interval of 0 or less means no update callbacks; a duration of 0 or less means the timer
  // never completes. Either callback may be empty.
  void Init(std::uint32_t id, std::int64_t delay, std::int64_t updateInterval,
            UpdateCallback onUpdate, std::int64_t duration, CompleteCallback onComplete);
  // Starts the timer over: its delay runs again from now.
  void Reset();
  // Id 0, no callbacks, everything zero.
  void Clear() override;

  // Advances by TickManager::DeltaTick; true when the timer completed on this advance. On that
  // advance a due update callback comes first.
  bool Update();
  // The same by a given number of ticks.
  bool Advance(std::int64_t ticks);
  // How many more ticks the timer needs before an advance calls back or completes; an advance by
  // fewer only counts the time, so advancing by their sum later comes to the same. The largest
  // int64 when nothing will ever happen.
  std::int64_t TicksUntilDue() const;

  std::uint32_t Id = 0;

 private:
  // Id, the fields an advance reads and the update callback come first and lie together, within
  // the first 128 bytes of the object, so that advancing a timer reads few cache lines.
  bool mStarted = false;
  std::int64_t mElapsedTick = 0;  // since creation, delay included
  std::int64_t mDelay = 0;
  std::int64_t mUpdateInterval = 0;
  std::int64_t mDuration = 0;
  std::int64_t mLastUpdateTick = 0;  // the time after the delay of the last update callback
  UpdateCallback mOnUpdate;
  CompleteCallback mOnComplete;
};

}  // namespace Framework
