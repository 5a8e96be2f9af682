/*
 * Advances the position from wherever the target currently stands, so changes made by other code
 * between updates are kept.
 */
#include "framework/action/action_move_by_speed.h"

ENGINE_REGISTER(Framework::ActionMoveBySpeed, "Framework.ActionMoveBySpeed", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionMoveBySpeed::Args, "Framework.ActionMoveBySpeed.Args", Framework,
                .Base<Framework::ActionArgsBase>())

namespace Framework {

void ActionMoveBySpeed::Args::Clear() {
  Speed = 0.0f;
  Dir = {0.0f, 0.0f, 1.0f};
}

EActionStatus ActionMoveBySpeed::OnUpdate() {
  // With Speed 2, the default Dir and a DeltaTime of 0.5, z grows by 1.
  if (mAgent)
    mAgent->SetPosition(mAgent->Position() +
                        ArgsAs<Args>().Dir * (ArgsAs<Args>().Speed * DeltaTime));
  return EActionStatus::Running;
}

}  // namespace Framework
