#include "framework/action/action_character_controller_move.h"

ENGINE_REGISTER(Framework::ActionCharacterControllerMove, "Framework.ActionCharacterControllerMove",
                Framework, .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionCharacterControllerMove::Args,
                "Framework.ActionCharacterControllerMove.Args", Framework,
                .Base<Framework::ActionArgsBase>())

namespace Framework {

void ActionCharacterControllerMove::Args::Clear() {
  Speed = 0.0f;
  Dir = {0.0f, 0.0f, 1.0f};
}

EActionStatus ActionCharacterControllerMove::OnUpdate() {
  if (mAgent) mAgent->PhysicsMove(ArgsAs<Args>().Dir * (ArgsAs<Args>().Speed * DeltaTime));
  return EActionStatus::Running;
}

}  // namespace Framework
