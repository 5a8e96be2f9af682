#pragma once
// Turns its target from its rotation at the start to DstRot in Duration seconds; succeeds once
// the elapsed time passes Duration (at once below 0.01 s), setting DstRot exactly.

#include <glm/gtc/quaternion.hpp>

#include "framework/action/action_base.h"
#include "framework/action/i_transform_agent.h"

namespace Framework {

class ActionRotTo final : public ActionBase {
  ENGINE_OBJECT(ActionRotTo)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;

    glm::quat DstRot{1.0f, 0.0f, 0.0f, 0.0f};
    float Duration = 0.0f;
  };

  ActionRotTo() { CreateArgs<Args>(); }

  bool OnStart() override;
  void OnInit() override { mAgent = GetTarget<ITransformAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::Update; }

 private:
  ITransformAgent* mAgent = nullptr;
  glm::quat mStartRot{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Framework
