/*
 * Registers ActionDummy with the scripts, adding no members of its own.
 */
#include "framework/action/action_dummy.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

void BindActionDummy(Bindings& bindings) {
  bindings.Class<ActionDummy>();
}

}  // namespace Framework::HostBindings
