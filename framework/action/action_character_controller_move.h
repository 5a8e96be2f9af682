#pragma once
// Pushes a character controller by Dir × Speed per second, with collision, once per fixed step,
// for ever.

#include <glm/vec3.hpp>

#include "framework/action/action_base.h"
#include "framework/action/i_character_controller_agent.h"

namespace Framework {

class ActionCharacterControllerMove final : public ActionBase {
  ENGINE_OBJECT(ActionCharacterControllerMove)

 public:
  class Args final : public ActionArgsBase {
    ENGINE_OBJECT(Args)

   public:
    void Clear() override;

    float Speed = 0.0f;
    glm::vec3 Dir{0.0f, 0.0f, 1.0f};
  };

  ActionCharacterControllerMove() { CreateArgs<Args>(); }

  void OnInit() override { mAgent = GetTarget<ICharacterControllerAgent>(); }
  void OnDestroy() override { mAgent = nullptr; }
  EActionStatus OnUpdate() override;
  EActionUpdatePhase UpdatePhase() const override { return EActionUpdatePhase::FixedUpdate; }

 private:
  ICharacterControllerAgent* mAgent = nullptr;
};

}  // namespace Framework
