#pragma once
// Runs until its elapsed time reaches Duration seconds; a duration of 0 or less ends at the
// first advance.

#include "framework/action/action_base.h"

namespace Framework {

class ActionWait final : public ActionBase {
  ENGINE_OBJECT(ActionWait)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override { Duration = 0.0f; }

    float Duration = 0.0f;
  };

  ActionWait() { CreateArgs<Args>(); }

  void OnDestroy() override {}
  EActionStatus OnUpdate() override {
    return ElapsedTime < ArgsAs<Args>().Duration ? EActionStatus::Running : EActionStatus::Success;
  }
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::Update; }
};

}  // namespace Framework
