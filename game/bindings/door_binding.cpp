#include "game/bindings/binding_list.h"
#include "game/props/door.h"

namespace Game::Bindings {

// What the script reads of a door comes from its base.
void BindDoor(Bindings& bindings) {
  bindings.Class<Door>();
}

}  // namespace Game::Bindings
