/*
 * Plays a timed spin: Turn sets the goal and start speed, then Update adds up frame time and sets
 * the angle from the elapsed total, so frame length does not change the path.
 */
#include "game/props/turntable.h"

#include "engine/loop/runtime.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Game::Turntable, "Game.Turntable", Game, .Base<Engine::Component>())

namespace Game {

void Turntable::Turn(std::int32_t angle) {
  mElapsedTime = 0.0f;
  mTargetAngle = angle % 360;
  // Speed times this divisor is the whole way. For 90: 1890 / 1.75 = 1080 degrees a second, so
  // 1080 in the even second and 810 while slowing.
  mStartSpeed = static_cast<float>(mTargetAngle + NumberOfTurns * 360) /
                (DecelerationTime * 0.5f + UniformTime);
  mIsDone = false;
}

void Turntable::Update() {
  if (mIsDone) return;
  mElapsedTime += static_cast<float>(Engine::Runtime::Current()->GetTime().DeltaTime());
  const float t = mElapsedTime;
  const float v = mStartSpeed;
  float angle = static_cast<float>(mTargetAngle);
  if (t < UniformTime) {
    angle = t * v;
  } else if (t < UniformTime + DecelerationTime) {
    angle = UniformTime * v + 0.5f * (t - UniformTime) * v *
                                  (1.0f + (UniformTime + DecelerationTime - t) / DecelerationTime);
  } else {
    mIsDone = true;
  }
  GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
  // Called last, after mIsDone is set, so the callback can call Turn again.
  if (mIsDone && TrunDone) TrunDone();
}

}  // namespace Game
