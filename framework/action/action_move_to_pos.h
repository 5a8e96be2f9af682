#pragma once
// Moves its target in a straight line from where it stands at the start to DstPos in Duration
// seconds; it arrives on the advance where the elapsed time reaches Duration and succeeds on the
// advance after. A duration below 0.01 s jumps there and succeeds at once.

#include <glm/vec3.hpp>

#include "framework/action/action_base.h"
#include "framework/action/i_transform_agent.h"

namespace Framework {

class ActionMoveToPos final : public ActionBase {
  ENGINE_OBJECT(ActionMoveToPos)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;

    float Duration = 0.0f;
    glm::vec3 DstPos{0.0f};
  };

  ActionMoveToPos() { CreateArgs<Args>(); }

  bool OnStart() override;
  void OnInit() override { mAgent = GetTarget<ITransformAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::Update; }

  // The advance both straight moves share.
  static EActionStatus MoveStraight(ITransformAgent* agent, const glm::vec3& from,
                                    const glm::vec3& to, float duration, float elapsed);

 private:
  ITransformAgent* mAgent = nullptr;
  glm::vec3 mSrcPos{0.0f};
};

}  // namespace Framework
