#pragma once
// A door that opens and closes for whoever passes, greeting nobody.

#include "engine/scene/component_of.h"
#include "game/props/door_base.h"

namespace Game {

class Door2 final : public Engine::ComponentOf<Door2, DoorBase> {
  ENGINE_OBJECT(Door2)

 public:
  Door2() = default;
  Door2(const Door2& other) : ComponentOf(other) {}
};

}  // namespace Game
