/*
 * Exposes ActionCharacterControllerMove and its Args to scripts. Speed maps straight to the field,
 * while Dir is converted between the native vector and the host Vector3 on each read and write.
 */
#include "framework/action/action_character_controller_move.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

using Args = ActionCharacterControllerMove::Args;

void BindActionCharacterControllerMove(Bindings& bindings) {
  bindings.Class<ActionCharacterControllerMove>();
  bindings.Class<Args>()
      .Property("Speed", &Args::Speed)
      .Property(
          "Dir", [](const Args& self) { return Vector3(self.Dir); },
          [](Args& self, const Vector3& value) { self.Dir = value.ToGlm(); });
}

}  // namespace Framework::HostBindings
