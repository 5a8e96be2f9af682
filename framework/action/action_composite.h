#pragma once
// An action made of other actions of the same manager. The sub-actions sit in their own phase
// lists and are advanced by the manager like any action; the composite only starts, stops and
// watches them. Recycling the composite marks each sub-action for clearing, so each is recycled
// by the pass over its own list. A bare composite fails at its first advance.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/action/action_base.h"

namespace Framework {

class ActionComposite : public ActionBase {
  ENGINE_OBJECT(ActionComposite)

 public:
  ActionComposite() = default;

  void AddSubAction(std::shared_ptr<ActionBase> act);
  std::int32_t SubActionCount() const { return static_cast<std::int32_t>(mSubActions.size()); }
  // Null for an index below 0 or not below the count.
  std::shared_ptr<ActionBase> GetSubAction(std::int32_t index) const;
  void ClearSubAction() { mSubActions.clear(); }

  void OnDestroy() override;
  EActionStatus OnUpdate() override { return EActionStatus::Failure; }
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::Update; }

 protected:
  // The immediate start of a sub-action; false, starting nothing, when it has a clear pending.
  static bool StartSubAction(ActionBase& act) { return act.StartImmediate(); }

  std::vector<std::shared_ptr<ActionBase>> mSubActions;
};

}  // namespace Framework
