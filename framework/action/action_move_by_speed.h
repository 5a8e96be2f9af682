#pragma once
// Moves its target by Dir × Speed per second, for ever (until stopped or released). Dir is not
// normalised: its length scales the speed.

#include <glm/vec3.hpp>

#include "framework/action/action_base.h"
#include "framework/action/i_transform_agent.h"

namespace Framework {

class ActionMoveBySpeed final : public ActionBase {
  ENGINE_OBJECT(ActionMoveBySpeed)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;

    float Speed = 0.0f;
    glm::vec3 Dir{0.0f, 0.0f, 1.0f};
  };

  ActionMoveBySpeed() { CreateArgs<Args>(); }

  void OnInit() override { mAgent = GetTarget<ITransformAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::Update; }

 private:
  ITransformAgent* mAgent = nullptr;
};

}  // namespace Framework
