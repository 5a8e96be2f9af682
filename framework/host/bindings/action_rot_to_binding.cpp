/*
 * Exposes ActionRotTo and its Args to scripts. DstRot crosses as a host Quaternion, converted on
 * each read and write, and Duration is bound as it stands.
 */
#include "framework/action/action_rot_to.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/quaternion.h"

namespace Framework::HostBindings {

using Args = ActionRotTo::Args;

void BindActionRotTo(Bindings& bindings) {
  bindings.Class<ActionRotTo>();
  bindings.Class<Args>()
      .Property(
          "DstRot", [](const Args& self) { return Quaternion(self.DstRot); },
          [](Args& self, const Quaternion& value) { self.DstRot = value.ToGlm(); })
      .Property("Duration", &Args::Duration);
}

}  // namespace Framework::HostBindings
