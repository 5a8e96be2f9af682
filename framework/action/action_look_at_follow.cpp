#include "framework/action/action_look_at_follow.h"

#include "framework/action/action_lerp.h"

ENGINE_REGISTER(Framework::ActionLookAtFollow, "Framework.ActionLookAtFollow", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionLookAtFollow::Args, "Framework.ActionLookAtFollow.Args", Framework,
                .Base<Framework::ActionArgsBase>())

namespace Framework {

void ActionLookAtFollow::Args::Clear() {
  Target = nullptr;
  LookAtOffset = glm::vec3(0.0f);
  LookAtDistance = 0.0f;
  Pitch = 0.0f;
  Speed = 0.0f;
}

ITransformAgent* ActionLookAtFollow::Args::TargetAgent() const {
  return dynamic_cast<ITransformAgent*>(Target.get());
}

EActionStatus ActionLookAtFollow::OnUpdate() {
  const ITransformAgent* followed = ArgsAs<Args>().TargetAgent();
  if (mAgent && followed) {
    const glm::vec3 focus = followed->Position() + ArgsAs<Args>().LookAtOffset;
    const glm::quat aim = glm::angleAxis(glm::radians(ArgsAs<Args>().Pitch), glm::vec3(1, 0, 0));
    const glm::vec3 dir = aim * glm::vec3(0, 0, 1);
    const glm::vec3 goal = focus - dir * ArgsAs<Args>().LookAtDistance;
    const float t = ArgsAs<Args>().Speed * DeltaTime;
    mAgent->SetPosition(ActionLerp::Point(mAgent->Position(), goal, t));
    mAgent->SetRotation(ActionLerp::Rotation(mAgent->Rotation(), aim, t));
    mAgent->LookAt(focus);
  }
  return EActionStatus::Running;
}

}  // namespace Framework
