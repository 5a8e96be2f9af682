/*
 * Greets an entering character by calling its agent's OpenDoor hook with fixed arguments; visitors
 * lacking the agent or hook are skipped.
 */
#include "game/props/door.h"

#include "engine/scene/scene_object.h"
#include "game/navigation/entity_agent.h"

ENGINE_REGISTER(Game::Door, "Game.Door", Game, .Base<Game::DoorBase>())

namespace Game {

void Door::Greet(Engine::SceneObject& visitor) {
  auto agent = visitor.GetComponent<EntityAgent>();
  if (agent && agent->OpenDoor) agent->OpenDoor("idle_0", 1.0f);
}

}  // namespace Game
