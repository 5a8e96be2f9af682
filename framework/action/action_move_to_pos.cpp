/*
 * Interpolates by elapsed time between a start point captured in OnStart and the destination, so
 * no step error builds up. MoveStraight takes all it needs as parameters, which lets another
 * action share it.
 */
#include "framework/action/action_move_to_pos.h"

#include <algorithm>

#include "framework/action/action_lerp.h"

ENGINE_REGISTER(Framework::ActionMoveToPos, "Framework.ActionMoveToPos", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionMoveToPos::Args, "Framework.ActionMoveToPos.Args", Framework,
                .Base<Framework::ActionArgsBase>())

namespace Framework {

namespace {

constexpr float kShortestDuration = 0.01f;

}  // namespace

void ActionMoveToPos::Args::Clear() {
  Duration = 0.0f;
  DstPos = glm::vec3(0.0f);
}

bool ActionMoveToPos::OnStart() {
  if (mAgent) mSrcPos = mAgent->Position();
  return true;
}

EActionStatus ActionMoveToPos::OnUpdate() {
  return MoveStraight(mAgent, mSrcPos, ArgsAs<Args>().DstPos, ArgsAs<Args>().Duration, ElapsedTime);
}

EActionStatus ActionMoveToPos::MoveStraight(ITransformAgent* agent, const glm::vec3& from,
                                            const glm::vec3& to, float duration, float elapsed) {
  // Returning here also keeps a zero duration out of the division below.
  if (duration < kShortestDuration) {
    if (agent) agent->SetPosition(to);
    return EActionStatus::Success;
  }
  const float t = elapsed / duration;
  if (agent) agent->SetPosition(ActionLerp::Point(from, to, std::min(t, 1.0f)));
  // With duration 2, elapsed 2 gives t = 1 and still Running; elapsed 2.1 gives 1.05, which is
  // clamped for the position and succeeds.
  return t > 1.0f ? EActionStatus::Success : EActionStatus::Running;
}

}  // namespace Framework
