#include "framework/services/timer.h"

#include <utility>

#include "framework/services/tick_manager.h"
#include "framework/services/timer_manager.h"

ENGINE_REGISTER(Framework::Timer, "Framework.Timer", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())

namespace Framework {

void Timer::Init(std::uint32_t id, std::int64_t delay, std::int64_t updateInterval,
                 UpdateCallback onUpdate, std::int64_t duration, CompleteCallback onComplete) {
  Clock clock;
  clock.delay = delay;
  clock.updateInterval = updateInterval;
  clock.duration = duration;
  Assign(id, clock, std::move(onUpdate), std::move(onComplete));
}

void Timer::Assign(std::uint32_t id, const Clock& clock, UpdateCallback onUpdate,
                   CompleteCallback onComplete) {
  if (!TimerManager::InitHeld(*this, clock, onUpdate, onComplete)) {
    mClock = clock;
    mOnUpdate = std::move(onUpdate);
    mOnComplete = std::move(onComplete);
  }
  Id = id;
}

void Timer::Reset() {
  if (!TimerManager::ResetHeld(*this)) mClock.Reset();
}

void Timer::Clear() {
  Assign(0, Clock{}, nullptr, nullptr);
}

bool Timer::Update() {
  bool completed = false;
  if (TimerManager::UpdateHeld(*this, completed)) return completed;
  return mClock.Advance(TickManager::DeltaTick(), Id, mOnUpdate, mOnComplete);
}

}  // namespace Framework
