/*
 * Registers ActionSequence with the scripts as a class without members of its own.
 */
#include "framework/action/action_sequence.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

void BindActionSequence(Bindings& bindings) {
  bindings.Class<ActionSequence>();
}

}  // namespace Framework::HostBindings
