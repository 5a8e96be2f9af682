/*
 * Captures the start position and leaves each advance to ActionMoveToPos::MoveStraight, so both
 * moves share the same arrival and short-duration rules.
 */
#include "framework/action/action_rigidbody_move_to_pos.h"

#include "framework/action/action_move_to_pos.h"

ENGINE_REGISTER(Framework::ActionRigidbodyMoveToPos, "Framework.ActionRigidbodyMoveToPos",
                Framework, .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionRigidbodyMoveToPos::Args,
                "Framework.ActionRigidbodyMoveToPos.Args", Framework,
                .Base<Framework::ActionArgsBase>())

namespace Framework {

void ActionRigidbodyMoveToPos::Args::Clear() {
  Duration = 0.0f;
  DstPos = glm::vec3(0.0f);
}

bool ActionRigidbodyMoveToPos::OnStart() {
  // Held for the whole run: reading the position again each step would apply the growing fraction
  // to a shrinking distance and spoil the even pace.
  if (mAgent) mSrcPos = mAgent->Position();
  return true;
}

EActionStatus ActionRigidbodyMoveToPos::OnUpdate() {
  return ActionMoveToPos::MoveStraight(mAgent, mSrcPos, ArgsAs<Args>().DstPos,
                                       ArgsAs<Args>().Duration, ElapsedTime);
}

}  // namespace Framework
