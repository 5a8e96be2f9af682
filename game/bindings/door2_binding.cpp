#include "game/bindings/binding_list.h"
#include "game/props/door2.h"

namespace Game::Bindings {

// What the script reads of a door comes from its base.
void BindDoor2(Bindings& bindings) {
  bindings.Class<Door2>();
}

}  // namespace Game::Bindings
