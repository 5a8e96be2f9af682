#pragma once
// Keeps its target closing on another object's position plus Offset, by the fraction
// Speed × dt of the gap per advance (exactly on the goal once that reaches 1), for ever.

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/object.h"
#include "framework/action/action_base.h"
#include "framework/action/i_transform_agent.h"

namespace Framework {

class ActionFollow final : public ActionBase {
  ENGINE_OBJECT(ActionFollow)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;
    // The followed object as an ITransformAgent, or null.
    ITransformAgent* TargetAgent() const;

    std::shared_ptr<Engine::Object> Target;  // an ITransformAgent
    glm::vec3 Offset{0.0f};
    float Speed = 0.0f;
  };

  ActionFollow() { CreateArgs<Args>(); }

  void OnInit() override { mAgent = GetTarget<ITransformAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::LateUpdate; }

 private:
  ITransformAgent* mAgent = nullptr;
};

}  // namespace Framework
