/*
 * Carries a speed from step to step in mCurSpeed and hands the agent a velocity rather than a
 * position.
 */
#include "framework/action/action_rigidbody_move.h"

#include <cmath>

ENGINE_REGISTER(Framework::ActionRigidbodyMove, "Framework.ActionRigidbodyMove", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionRigidbodyMove::Args, "Framework.ActionRigidbodyMove.Args",
                Framework, .Base<Framework::ActionArgsBase>())

namespace Framework {

namespace {

constexpr float kEpsilon = 0.000001f;

}  // namespace

void ActionRigidbodyMove::Args::Clear() {
  Speed = Acc = Duration = MaxSpeed = MinSpeed = 0.0f;
  Direction = {0.0f, 0.0f, 1.0f};
}

bool ActionRigidbodyMove::OnStart() {
  // Acceleration builds on this value, so a restart must not inherit the last run's speed.
  mCurSpeed = ArgsAs<Args>().Speed;
  return true;
}

EActionStatus ActionRigidbodyMove::OnUpdate() {
  const Args& args = ArgsAs<Args>();
  if (args.Duration > kEpsilon && ElapsedTime > args.Duration) return EActionStatus::Success;
  if (std::abs(args.Acc) < kEpsilon) {
    // Read again each step, so a Speed changed in the args takes effect mid-run.
    mCurSpeed = args.Speed;
  } else {
    mCurSpeed += args.Acc * DeltaTime;
    // From 4 with Acc 10 and DeltaTime 0.1 the speed becomes 5, and a MaxSpeed of 4.5 holds it
    // there.
    if (mCurSpeed < args.MinSpeed) {
      mCurSpeed = args.MinSpeed;
    } else if (mCurSpeed > args.MaxSpeed) {
      mCurSpeed = args.MaxSpeed;
    }
  }
  if (mAgent) mAgent->SetVelocity(args.Direction * mCurSpeed);
  return EActionStatus::Running;
}

}  // namespace Framework
