#pragma once
// Drives a physics body along Direction at a speed that may accelerate, once per fixed step:
// with |Acc| below 0.000001 the speed is Speed; otherwise it grows by Acc per second, raised to
// MinSpeed when below it, else lowered to MaxSpeed when above it. With a Duration above 0 it
// succeeds once the elapsed time passes it, leaving the body its last velocity.

#include <glm/vec3.hpp>

#include "framework/action/action_base.h"
#include "framework/action/i_rigidbody_agent.h"

namespace Framework {

class ActionRigidbodyMove final : public ActionBase {
  ENGINE_OBJECT(ActionRigidbodyMove)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;

    float Speed = 0.0f;
    float Acc = 0.0f;
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
    float Duration = 0.0f;
    float MaxSpeed = 0.0f;
    float MinSpeed = 0.0f;
  };

  ActionRigidbodyMove() { CreateArgs<Args>(); }

  bool OnStart() override;
  void OnInit() override { mAgent = GetTarget<IRigidbodyAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::FixedUpdate; }

 private:
  IRigidbodyAgent* mAgent = nullptr;
  float mCurSpeed = 0.0f;
};

}  // namespace Framework
