#pragma once
// Sets the animator parameter ParamHashId of its target to Value at its first advance and
// succeeds; on a target without an animator it changes nothing and succeeds all the same.

#include <cstdint>
#include <string_view>

#include "framework/action/action_base.h"
#include "framework/action/i_animator_agent.h"

namespace Framework {

class ActionSetAnimatorInt final : public ActionBase {
  ENGINE_OBJECT(ActionSetAnimatorInt)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;
    // ParamHashId from the parameter's name.
    void SetParamName(std::string_view name);

    std::int32_t ParamHashId = 0;
    std::int32_t Value = 0;
  };

  ActionSetAnimatorInt() { CreateArgs<Args>(); }

  void OnInit() override { mAgent = GetTarget<IAnimatorAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::Update; }

 private:
  IAnimatorAgent* mAgent = nullptr;
};

}  // namespace Framework
