#pragma once
// Runs its sub-actions one after another: each starts in the pass after the one before it
// succeeded; a failing sub-action fails the sequence at once. Without sub-actions it fails at
// its first advance.

#include <cstdint>

#include "framework/action/action_composite.h"

namespace Framework {

class ActionSequence final : public ActionComposite {
  ENGINE_OBJECT(ActionSequence)

 public:
  ActionSequence() = default;

  bool OnStart() override;
  void OnStop() override;
  EActionStatus OnUpdate() override;

  std::int32_t CurActionIndex() const { return mCurActionIndex; }

 private:
  std::int32_t mCurActionIndex = -1;
};

}  // namespace Framework
