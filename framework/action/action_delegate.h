#pragma once
// Calls a function once, in its first advance: Success when it returns true, Failure when it
// returns false or when there is no function.

#include "engine/core/delegate.h"
#include "engine/core/value.h"
#include "framework/action/action_base.h"

namespace Framework {

class ActionDelegate final : public ActionBase {
  ENGINE_OBJECT(ActionDelegate)

 public:
  using Function = Engine::Delegate<bool(const Engine::Value&)>;

  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;

    Function Delegate;
    Engine::Value DelegateArgs;
  };

  ActionDelegate() { CreateArgs<Args>(); }

  void OnDestroy() override {}
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::Update; }
};

}  // namespace Framework
