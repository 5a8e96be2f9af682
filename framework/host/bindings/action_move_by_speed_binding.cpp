/*
 * Exposes ActionMoveBySpeed and its Args to scripts. Speed is bound as a plain field, and Dir
 * needs a getter and setter pair to cross between vector types.
 */
#include "framework/action/action_move_by_speed.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

using Args = ActionMoveBySpeed::Args;

void BindActionMoveBySpeed(Bindings& bindings) {
  bindings.Class<ActionMoveBySpeed>();
  bindings.Class<Args>()
      .Property("Speed", &Args::Speed)
      .Property(
          "Dir", [](const Args& self) { return Vector3(self.Dir); },
          [](Args& self, const Vector3& value) { self.Dir = value.ToGlm(); });
}

}  // namespace Framework::HostBindings
