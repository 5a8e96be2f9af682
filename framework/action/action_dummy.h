#pragma once
// Succeeds at its first advance: a placeholder state action and an instant completion signal.

#include "framework/action/action_base.h"

namespace Framework {

class ActionDummy final : public ActionBase {
  ENGINE_OBJECT(ActionDummy)

 public:
  ActionDummy() = default;

  void OnDestroy() override {}
  EActionStatus OnUpdate() override { return EActionStatus::Success; }
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::Update; }
};

}  // namespace Framework
