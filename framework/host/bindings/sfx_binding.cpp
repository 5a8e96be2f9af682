/*
 * Lets scripts move, turn, reparent, time and clear one sound effect. Positions and angles arrive
 * as Vector3 and are converted to the glm types that SFX takes.
 */
#include "engine/scene/euler_angles.h"
#include "framework/audio/sfx.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

void BindSFX(Bindings& bindings) {
  bindings.Class<SFX>()
      .Property("Id", &SFX::Id)
      .Property("Prefab", &SFX::Prefab)
      .Method("SetParent", &SFX::SetParent, {"parent"})
      .Method("SetPosition", [](SFX& self, const Vector3& p) { self.SetPosition(p.ToGlm()); },
              {"p"})
      .Method("SetRotation",
              [](SFX& self, const Vector3& eulerAngles) {
                // The script passes Euler angles, while SFX takes a rotation, so the angles are
                // converted first.
                self.SetRotation(Engine::EulerToRotation(eulerAngles.ToGlm()));
              },
              {"eulerAngles"})
      .Method("SetDuration", &SFX::SetDuration, {"duration"})
      .Method("Clear", &SFX::Clear);
}

}  // namespace Framework::HostBindings
