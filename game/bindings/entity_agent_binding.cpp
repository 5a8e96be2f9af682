#include <cstdint>

#include "game/bindings/binding_list.h"
#include "game/navigation/entity_agent.h"

namespace Game::Bindings {

void BindEntityAgent(Bindings& bindings) {
  bindings.Class<EntityAgent>()
      .Property("Id", &EntityAgent::Id)
      .Method("Init", &EntityAgent::Init, {"id"})
      .Method("Clear", &EntityAgent::Clear)
      .Property("ControllerName", &EntityAgent::ControllerName)
      .Property("OpenDoor(doorName, duration)", &EntityAgent::OpenDoor);
}

}  // namespace Game::Bindings
