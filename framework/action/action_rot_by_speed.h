#pragma once
// Spins its target about one axis of its Euler angles (0 X, 1 Y, 2 Z) by Speed degrees per
// second, for ever; an axis outside 0..2 fails at the first advance.

#include <cstdint>

#include "framework/action/action_base.h"
#include "framework/action/i_transform_agent.h"

namespace Framework {

class ActionRotBySpeed final : public ActionBase {
  ENGINE_OBJECT(ActionRotBySpeed)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;

    float Speed = 0.0f;
    std::int32_t Axis = 0;
  };

  ActionRotBySpeed() { CreateArgs<Args>(); }

  void OnInit() override { mAgent = GetTarget<ITransformAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::Update; }

 private:
  ITransformAgent* mAgent = nullptr;
};

}  // namespace Framework
