/*
 * Registers ActionSpawn with the scripts, adding no members here.
 */
#include "framework/action/action_spawn.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

void BindActionSpawn(Bindings& bindings) {
  bindings.Class<ActionSpawn>();
}

}  // namespace Framework::HostBindings
