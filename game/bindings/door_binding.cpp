#include "game/bindings/binding_list.h"
#include "game/props/door.h"

namespace Game::Bindings {

void BindDoor(Bindings& bindings) {
  bindings.Class<Door>().Property("PeopleCount",
                                  [](const Door& self) { return self.PeopleCount(); });
}

}  // namespace Game::Bindings
