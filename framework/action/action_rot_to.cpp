/*
 * Blends from the rotation captured in OnStart by the elapsed share of Duration, and ends by
 * writing the destination itself.
 */
#include "framework/action/action_rot_to.h"

#include "framework/action/action_lerp.h"

ENGINE_REGISTER(Framework::ActionRotTo, "Framework.ActionRotTo", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionRotTo::Args, "Framework.ActionRotTo.Args", Framework,
                .Base<Framework::ActionArgsBase>())

namespace Framework {

namespace {

constexpr float kShortestDuration = 0.01f;

}  // namespace

void ActionRotTo::Args::Clear() {
  DstRot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  Duration = 0.0f;
}

bool ActionRotTo::OnStart() {
  if (mAgent) mStartRot = mAgent->Rotation();
  return true;
}

EActionStatus ActionRotTo::OnUpdate() {
  const float duration = ArgsAs<Args>().Duration;
  // Keeps near-zero durations out of the division below and the blend factor at 1 or less. With
  // Duration 2, elapsed 1 gives 0.5, and elapsed 2 gives 1 while still Running.
  if (duration < kShortestDuration || ElapsedTime > duration) {
    if (mAgent) mAgent->SetRotation(ArgsAs<Args>().DstRot);
    return EActionStatus::Success;
  }
  if (mAgent) {
    mAgent->SetRotation(
        ActionLerp::Rotation(mStartRot, ArgsAs<Args>().DstRot, ElapsedTime / duration));
  }
  return EActionStatus::Running;
}

}  // namespace Framework
