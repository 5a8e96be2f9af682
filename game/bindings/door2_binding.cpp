#include "game/bindings/binding_list.h"
#include "game/props/door2.h"

namespace Game::Bindings {

void BindDoor2(Bindings& bindings) {
  bindings.Class<Door2>().Property("PeopleCount",
                                   [](const Door2& self) { return self.PeopleCount(); });
}

}  // namespace Game::Bindings
