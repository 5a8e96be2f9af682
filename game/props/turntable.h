#pragma once
// A prize wheel on a UI element: Turn(angle) spins it NumberOfTurns full turns plus the angle
// (its remainder by 360, keeping its sign), at an even speed for UniformTime seconds and then
// slowing evenly to rest over DecelerationTime, exactly on the angle; TrunDone runs then. Each
// turn starts from angle 0, also one asked for during a spin. The element is the object's own
// transform, rotated about Z.

#include <cstdint>

#include "engine/core/delegate.h"
#include "engine/scene/component_of.h"

namespace Game {

class Turntable final : public Engine::ComponentOf<Turntable> {
  ENGINE_OBJECT(Turntable)

 public:
  static constexpr float UniformTime = 1.0f;
  static constexpr float DecelerationTime = 1.5f;
  static constexpr int NumberOfTurns = 5;

  Turntable() = default;
  Turntable(const Turntable& other) : ComponentOf(other) {}

  void Turn(std::int32_t angle);
  bool IsDone() const { return mIsDone; }
  float StartSpeed() const { return mStartSpeed; }

  Engine::Delegate<void()> TrunDone;

 protected:
  void Update() override;

 private:
  float mStartSpeed = 0.0f;
  float mElapsedTime = 0.0f;
  std::int32_t mTargetAngle = 0;
  bool mIsDone = true;
};

}  // namespace Game
