#pragma once
// Cross-fades its target's animator into a state. Without WaitAnimationFinish it succeeds at
// its first advance; with it, it waits until the layer's current state is the played one, then
// until the action has run that state's length (counted from the action's start, the
// cross-fade included); a looping state never finishes.

#include <cstdint>

#include "engine/anim/animator_state_info.h"
#include "framework/action/action_base.h"
#include "framework/action/i_animator_agent.h"

namespace Framework {

class ActionPlayAnimation final : public ActionBase {
  ENGINE_OBJECT(ActionPlayAnimation)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;
    // StateHashId from the state's short name.
    void SetStateName(std::string_view name);

    std::int32_t StateHashId = 0;
    float NormalizedTransitionDuration = 0.0f;
    std::int32_t Layer = 0;
    float NormalizedTimeOffset = 0.0f;
    float NormalizedTransitionTime = 0.0f;
    bool WaitAnimationFinish = false;
  };

  ActionPlayAnimation() { CreateArgs<Args>(); }

  bool OnStart() override;
  void OnStop() override { mStateInfo = {}; }
  void OnInit() override { mAgent = GetTarget<IAnimatorAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::Update; }

 private:
  IAnimatorAgent* mAgent = nullptr;
  float mDuration = 0.0f;
  Engine::AnimatorStateInfo mStateInfo;  // all zero while none is held
};

}  // namespace Framework
