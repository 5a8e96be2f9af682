/*
 * Turns the engine's frame time into the static clock values that timers read. Update has to run
 * before the timers are advanced in a frame, or they count the previous frame's ticks.
 */
#include "framework/services/tick_manager.h"

#include <algorithm>

#include "engine/loop/runtime.h"

ENGINE_REGISTER(Framework::TickManager, "Framework.TickManager", Framework, .AsStatic())

namespace Framework {

namespace {

constexpr float kMinimumDeltaTime = 0.00001f;
constexpr float kMaximumDeltaTime = 1.0f;

float CurrentFrameSeconds() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  return runtime != nullptr ? static_cast<float>(runtime->GetTime().UnscaledDeltaTime()) : 0.0f;
}

}  // namespace

bool TickManager::Init() {
  sTick = 0;
  sDeltaTime = 0;
  sDeltaTick = 0;
  return true;
}

void TickManager::Update() {
  // The lower limit keeps DeltaTime above zero even when no engine runs and the frame time is 0.
  sDeltaTime = std::clamp(CurrentFrameSeconds(), kMinimumDeltaTime, kMaximumDeltaTime);
  // A frame of 0.0167 s adds 16 ticks and the remainder is dropped, not carried over; a frame
  // under 1 ms adds none.
  sDeltaTick = static_cast<std::int64_t>(sDeltaTime * 1000.0f);
  sTick += sDeltaTick;
}

}  // namespace Framework
