/*
 * Exposes ActionRigidbodyMove and its Args to scripts. Direction is converted to and from the host
 * Vector3; the remaining fields are bound directly, and no check here keeps MinSpeed below
 * MaxSpeed.
 */
#include "framework/action/action_rigidbody_move.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

using Args = ActionRigidbodyMove::Args;

void BindActionRigidbodyMove(Bindings& bindings) {
  bindings.Class<ActionRigidbodyMove>();
  bindings.Class<Args>()
      .Property("Speed", &Args::Speed)
      .Property("Acc", &Args::Acc)
      .Property(
          "Direction", [](const Args& self) { return Vector3(self.Direction); },
          [](Args& self, const Vector3& value) { self.Direction = value.ToGlm(); })
      .Property("Duration", &Args::Duration)
      .Property("MaxSpeed", &Args::MaxSpeed)
      .Property("MinSpeed", &Args::MinSpeed);
}

}  // namespace Framework::HostBindings
