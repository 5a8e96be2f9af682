/*
 * Reads the rotation back each update, advances one Euler component and writes it again, so no
 * angle is kept between updates.
 */
#include "framework/action/action_rot_by_speed.h"

#include "engine/scene/euler_angles.h"

ENGINE_REGISTER(Framework::ActionRotBySpeed, "Framework.ActionRotBySpeed", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionRotBySpeed::Args, "Framework.ActionRotBySpeed.Args", Framework,
                .Base<Framework::ActionArgsBase>())

namespace Framework {

void ActionRotBySpeed::Args::Clear() {
  Speed = 0.0f;
  Axis = 0;
}

EActionStatus ActionRotBySpeed::OnUpdate() {
  const std::int32_t axis = ArgsAs<Args>().Axis;
  // Checked before the indexing below, since a glm::vec3 has only components 0 to 2.
  if (axis < 0 || axis > 2) return EActionStatus::Failure;
  if (mAgent) {
    glm::vec3 angles = Engine::RotationToEuler(mAgent->Rotation());
    // At Speed 90 and DeltaTime 0.1 the angle grows by 9.
    angles[axis] += ArgsAs<Args>().Speed * DeltaTime;
    mAgent->SetRotation(Engine::EulerToRotation(angles));
  }
  return EActionStatus::Running;
}

}  // namespace Framework
