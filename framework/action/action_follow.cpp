#include "framework/action/action_follow.h"

#include "framework/action/action_lerp.h"

ENGINE_REGISTER(Framework::ActionFollow, "Framework.ActionFollow", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionFollow::Args, "Framework.ActionFollow.Args", Framework,
                .Base<Framework::ActionArgsBase>())

namespace Framework {

void ActionFollow::Args::Clear() {
  Target = nullptr;
  Offset = glm::vec3(0.0f);
  Speed = 0.0f;
}

ITransformAgent* ActionFollow::Args::TargetAgent() const {
  return dynamic_cast<ITransformAgent*>(Target.get());
}

EActionStatus ActionFollow::OnUpdate() {
  const ITransformAgent* followed = ArgsAs<Args>().TargetAgent();
  if (mAgent && followed) {
    const glm::vec3 goal = followed->Position() + ArgsAs<Args>().Offset;
    mAgent->SetPosition(
        ActionLerp::Point(mAgent->Position(), goal, ArgsAs<Args>().Speed * DeltaTime));
  }
  return EActionStatus::Running;
}

}  // namespace Framework
