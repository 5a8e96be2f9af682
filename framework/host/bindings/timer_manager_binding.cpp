/*
 * Exposes timers to scripts by id: creating one returns a number, and ReleaseTimer takes an id.
 * The creating functions are wrapped so that script callbacks pass through ScriptCallback::Guard.
 */
#include <cstdint>

#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_callback.h"
#include "framework/services/timer_manager.h"

namespace Framework::HostBindings {

namespace {

// The parameter order follows TimerManager::CreateTimer, with onUpdate between the interval and
// the duration.
std::uint32_t CreateTimer(std::int64_t delay, std::int64_t updateInterval,
                          Timer::UpdateCallback onUpdate, std::int64_t duration,
                          Timer::CompleteCallback onComplete) {
  return TimerManager::CreateTimer(
      delay, updateInterval, ScriptCallback::Guard(std::move(onUpdate), "timer update"), duration,
      ScriptCallback::Guard(std::move(onComplete), "timer completion"));
}

// Uses the same "timer completion" label as CreateTimer, so the label alone does not tell which
// function made the timer.
std::uint32_t DelayTimer(std::int64_t delay, Timer::CompleteCallback onComplete) {
  return TimerManager::DelayTimer(delay,
                                  ScriptCallback::Guard(std::move(onComplete), "timer completion"));
}

}  // namespace

void BindTimerManager(Bindings& bindings) {
  bindings.Class<TimerManager>()
      .StaticMethod("CreateTimer", &CreateTimer,
                    {"delay", "updateInterval", "onUpdate(tick)", "duration", "onComplete(id)"})
      .StaticMethod("DelayTimer", &DelayTimer, {"delay", "onComplete(id)"})
      .StaticMethod("ReleaseTimer", &TimerManager::ReleaseTimer, {"id"});
}

}  // namespace Framework::HostBindings
