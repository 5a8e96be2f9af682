/*
 * Exposes ActionFollow and its Args to scripts. Target and Speed map to the fields directly, and
 * Offset passes through the host Vector3 in both directions.
 */
#include "framework/action/action_follow.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

using Args = ActionFollow::Args;

void BindActionFollow(Bindings& bindings) {
  bindings.Class<ActionFollow>();
  bindings.Class<Args>()
      .Property("Target", &Args::Target)
      .Property(
          "Offset", [](const Args& self) { return Vector3(self.Offset); },
          [](Args& self, const Vector3& value) { self.Offset = value.ToGlm(); })
      .Property("Speed", &Args::Speed);
}

}  // namespace Framework::HostBindings
