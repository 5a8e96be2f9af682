/*
 * Once the base class has woken, copies the animator controller's name a single time; swapping
 * controllers later does not change it.
 */
#include "game/navigation/entity_agent.h"

ENGINE_REGISTER(Game::EntityAgent, "Game.EntityAgent", Game,
                .Base<Framework::SceneObjectAgent>())

namespace Game {

void EntityAgent::Awake() {
  SceneObjectAgent::Awake();
  if (Engine::Animator* animator = LiveAnimator()) {
    if (animator->GetController()) _mControllerName = animator->GetController()->GetName();
  }
}

}  // namespace Game
