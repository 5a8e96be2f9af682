#pragma once
// ActionMoveToPos in the fixed step: a straight move of the target to DstPos in Duration
// seconds, once per physics step.

#include <glm/vec3.hpp>

#include "framework/action/action_base.h"
#include "framework/action/i_transform_agent.h"

namespace Framework {

class ActionRigidbodyMoveToPos final : public ActionBase {
  ENGINE_OBJECT(ActionRigidbodyMoveToPos)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;

    float Duration = 0.0f;
    glm::vec3 DstPos{0.0f};
  };

  ActionRigidbodyMoveToPos() { CreateArgs<Args>(); }

  bool OnStart() override;
  void OnInit() override { mAgent = GetTarget<ITransformAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::FixedUpdate; }

 private:
  ITransformAgent* mAgent = nullptr;
  glm::vec3 mSrcPos{0.0f};
};

}  // namespace Framework
