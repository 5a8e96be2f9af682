#pragma once
// Runs all its sub-actions at once and succeeds when none is running any more; a sub-action
// that failed or was stopped counts as finished, so a group never fails.

#include "framework/action/action_composite.h"

namespace Framework {

class ActionSpawn final : public ActionComposite {
  ENGINE_OBJECT(ActionSpawn)

 public:
  ActionSpawn() = default;

  bool OnStart() override;
  void OnStop() override;
  EActionStatus OnUpdate() override;
};

}  // namespace Framework
