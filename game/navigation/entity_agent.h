#pragma once
// The body of a walking character: the action system moves, turns and animates the object it
// sits on (SceneObjectAgent), the script names the character by Id, and doors call OpenDoor when
// the character walks through them.

#include <cstdint>
#include <string>

#include "engine/core/delegate.h"
#include "engine/scene/component_of.h"
#include "framework/action/scene_object_agent.h"

namespace Game {

class EntityAgent final : public Engine::ComponentOf<EntityAgent, Framework::SceneObjectAgent> {
  ENGINE_OBJECT(EntityAgent)

 public:
  // (the door's name, how long it stays open in seconds) -> whether the character goes through.
  using DoorCallback = Engine::Delegate<bool(std::string, float)>;

  EntityAgent() = default;
  EntityAgent(const EntityAgent& other) : ComponentOf(other) {}

  void Init(std::uint32_t id) { Id = id; }
  void Clear() { Id = 0; }

  // The name of the animator's controller when the character woke, or empty.
  const std::string& ControllerName() const { return _mControllerName; }

  std::uint32_t Id = 0;
  DoorCallback OpenDoor;

 protected:
  void Awake() override;

 private:
  std::string _mControllerName;
};

}  // namespace Game
