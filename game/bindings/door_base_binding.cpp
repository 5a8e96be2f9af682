#include "game/bindings/binding_list.h"
#include "game/props/door_base.h"

namespace Game::Bindings {

void BindDoorBase(Bindings& bindings) {
  bindings.Class<DoorBase>().Property("PeopleCount", &DoorBase::PeopleCount);
}

}  // namespace Game::Bindings
