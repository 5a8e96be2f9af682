/*
 * Exposes ActionWait and its Args to scripts, with Duration bound directly as a field.
 */
#include "framework/action/action_wait.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Args = ActionWait::Args;

void BindActionWait(Bindings& bindings) {
  bindings.Class<ActionWait>();
  bindings.Class<Args>().Property("Duration", &Args::Duration);
}

}  // namespace Framework::HostBindings
