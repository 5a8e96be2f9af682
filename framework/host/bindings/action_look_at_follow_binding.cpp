/*
 * Exposes ActionLookAtFollow and its Args to scripts. LookAtOffset is the one field converted, to
 * a host Vector3 on reading and back through ToGlm on writing; the others are bound as they stand.
 */
#include "framework/action/action_look_at_follow.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

using Args = ActionLookAtFollow::Args;

void BindActionLookAtFollow(Bindings& bindings) {
  bindings.Class<ActionLookAtFollow>();
  bindings.Class<Args>()
      .Property("Target", &Args::Target)
      .Property(
          "LookAtOffset", [](const Args& self) { return Vector3(self.LookAtOffset); },
          [](Args& self, const Vector3& value) { self.LookAtOffset = value.ToGlm(); })
      .Property("LookAtDistance", &Args::LookAtDistance)
      .Property("Pitch", &Args::Pitch)
      .Property("Speed", &Args::Speed);
}

}  // namespace Framework::HostBindings
