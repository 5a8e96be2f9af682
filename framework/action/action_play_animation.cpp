/*
 * Requests a cross-fade in OnStart; OnUpdate then finishes at once or polls the animator until the
 * requested state is current. The info found is held in mStateInfo and the time to wait in
 * mDuration, so later updates only compare the clock. An all-zero mStateInfo means the search is
 * still on.
 */
#include "framework/action/action_play_animation.h"

#include "engine/assets/animator_name_hash.h"

ENGINE_REGISTER(Framework::ActionPlayAnimation, "Framework.ActionPlayAnimation", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionPlayAnimation::Args, "Framework.ActionPlayAnimation.Args",
                Framework, .Base<Framework::ActionArgsBase>())

namespace Framework {

namespace {

constexpr float kLooping = -1.0f;

}  // namespace

void ActionPlayAnimation::Args::Clear() {
  StateHashId = 0;
  NormalizedTransitionDuration = 0.0f;
  Layer = 0;
  NormalizedTimeOffset = 0.0f;
  NormalizedTransitionTime = 0.0f;
  WaitAnimationFinish = false;
}

void ActionPlayAnimation::Args::SetStateName(std::string_view name) {
  StateHashId = Engine::AnimatorNameHash(name);
}

bool ActionPlayAnimation::OnStart() {
  // Drops the state held from an earlier run, which would otherwise skip the search.
  mStateInfo = {};
  const Args& args = ArgsAs<Args>();
  if (mAgent) {
    mAgent->PlayAnimation(args.StateHashId, args.NormalizedTransitionDuration, args.Layer,
                          args.NormalizedTimeOffset, args.NormalizedTransitionTime);
  }
  return true;
}

EActionStatus ActionPlayAnimation::OnUpdate() {
  const Args& args = ArgsAs<Args>();
  if (!args.WaitAnimationFinish) return EActionStatus::Success;
  if (mStateInfo == Engine::AnimatorStateInfo{}) {
    const Engine::AnimatorStateInfo current =
        mAgent ? mAgent->GetCurrentAnimatorStateInfo(args.Layer) : Engine::AnimatorStateInfo{};
    // Without an agent the hash is 0, so a non-zero StateHashId keeps the action Running.
    if (current.shortNameHash != args.StateHashId) return EActionStatus::Running;
    mStateInfo = current;
    mDuration = current.loop ? kLooping : current.length;
  }
  // For a length of 1.5, elapsed 1.4 is Running and 1.5 is Success; kLooping meets the first test
  // at any elapsed time.
  return mDuration < -0.001f || ElapsedTime < mDuration ? EActionStatus::Running
                                                        : EActionStatus::Success;
}

}  // namespace Framework
