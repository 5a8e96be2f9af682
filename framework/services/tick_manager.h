#pragma once
// The framework's clock: whole milliseconds ("ticks") accumulated from the engine's unscaled
// frame time, advanced once per frame. Timers, labels and effects measure against it, so a frame
// that lasted longer than a second counts as one second and pausing the app does not jump it.
//
//   TickManager::Init();
//   ... each frame, after the engine's Runtime::Frame began:
//   TickManager::Update();
//   std::int64_t now = TickManager::Tick();

#include <cstdint>

#include "engine/core/type_builder.h"

namespace Framework {

class TickManager {
  ENGINE_TYPE(TickManager)

 public:
  TickManager() = delete;

  // Zeroes the clock; always true.
  static bool Init();
  // Advances by the unscaled duration of the current engine frame, clamped to 0.00001..1 s and
  // truncated to whole milliseconds. Without a running engine the frame counts as empty.
  static void Update();
  static void Destroy() {}

  // Milliseconds accumulated since Init: the sum of the truncated frames, slightly behind real
  // time.
  static std::int64_t Tick() { return sTick; }
  // This frame's duration in seconds, after clamping.
  static float DeltaTime() { return sDeltaTime; }
  // This frame's duration in whole milliseconds.
  static std::int64_t DeltaTick() { return sDeltaTick; }

 private:
  // Read by every timer each frame, hence inline.
  static inline std::int64_t sTick = 0;
  static inline float sDeltaTime = 0;
  static inline std::int64_t sDeltaTick = 0;
};

}  // namespace Framework
