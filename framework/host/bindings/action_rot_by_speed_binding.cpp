/*
 * Exposes ActionRotBySpeed and its Args to scripts, with both fields bound directly and no
 * conversion for Axis.
 */
#include "framework/action/action_rot_by_speed.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Args = ActionRotBySpeed::Args;

void BindActionRotBySpeed(Bindings& bindings) {
  bindings.Class<ActionRotBySpeed>();
  bindings.Class<Args>().Property("Speed", &Args::Speed).Property("Axis", &Args::Axis);
}

}  // namespace Framework::HostBindings
