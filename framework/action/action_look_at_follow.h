#pragma once
// A camera-rig follow: keeps its target (an ILookAtAgent) LookAtDistance behind the followed
// object's position plus LookAtOffset, seen from Pitch degrees above, closing the fraction
// Speed × dt of the gap in position and rotation per advance, and aims it at that point. It
// runs in the late fixed step, after the followed objects moved in the fixed step.

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/object.h"
#include "framework/action/action_base.h"
#include "framework/action/i_look_at_agent.h"
#include "framework/action/i_transform_agent.h"

namespace Framework {

class ActionLookAtFollow final : public ActionBase {
  ENGINE_OBJECT(ActionLookAtFollow)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;
    ITransformAgent* TargetAgent() const;

    std::shared_ptr<Engine::Object> Target;  // an ITransformAgent
    glm::vec3 LookAtOffset{0.0f};
    float LookAtDistance = 0.0f;
    float Pitch = 0.0f;
    float Speed = 0.0f;
  };

  ActionLookAtFollow() { CreateArgs<Args>(); }

  void OnInit() override { mAgent = GetTarget<ILookAtAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::LateFixedUpdate; }

 private:
  ILookAtAgent* mAgent = nullptr;
};

}  // namespace Framework
