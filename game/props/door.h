#pragma once
// A door that also tells an entering character (EntityAgent) that it is walking through, by its
// OpenDoor hook; the hook's answer is not used.

#include "engine/scene/component_of.h"
#include "game/props/door_base.h"

namespace Game {

class Door final : public Engine::ComponentOf<Door, DoorBase> {
  ENGINE_OBJECT(Door)

 public:
  Door() = default;
  Door(const Door& other) : ComponentOf(other) {}

 protected:
  void Greet(Engine::SceneObject& visitor) override;
};

}  // namespace Game
