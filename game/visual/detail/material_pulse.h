#pragma once
// Internal: the legs of a pulse. A leg runs Duration seconds from its start time; when it is over
// the next one starts at that frame's time and runs the other way, without end.

#include "engine/loop/runtime.h"

namespace Game {

struct MaterialPulse {
  // The clock pulses run on: the engine's time since start, 0 without a runtime.
  static double Now() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime ? runtime->GetTime().TimeSinceStart() : 0.0;
  }

  // The fraction of the running leg at `now`, from the leg's own start value (reversed legs
  // already turned round), or a negative number when the leg was over and the next one began.
  static float Advance(double now, double& timeStart, float duration, bool& revert) {
    if (now < timeStart + duration) {
      const float t = static_cast<float>((now - timeStart) / duration);
      return revert ? 1.0f - t : t;
    }
    timeStart = now;
    revert = !revert;
    return -1.0f;
  }
};

}  // namespace Game
