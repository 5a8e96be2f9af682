/*
 * Exposes ActionMoveToPos and its Args to scripts. Duration is the native field itself, while
 * DstPos is rebuilt as a host Vector3 whenever it is read.
 */
#include "framework/action/action_move_to_pos.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

using Args = ActionMoveToPos::Args;

void BindActionMoveToPos(Bindings& bindings) {
  bindings.Class<ActionMoveToPos>();
  bindings.Class<Args>()
      .Property("Duration", &Args::Duration)
      .Property(
          "DstPos", [](const Args& self) { return Vector3(self.DstPos); },
          [](Args& self, const Vector3& value) { self.DstPos = value.ToGlm(); });
}

}  // namespace Framework::HostBindings
