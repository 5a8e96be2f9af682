/*
 * Exposes a sphere collider's center and radius to scripts; center is converted on each access, so
 * a script has to assign a whole Vector3 to move it.
 */
#include "engine/physics/sphere_collider.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

using Engine::SphereCollider;

void BindSphereCollider(Bindings& bindings) {
  bindings.Class<SphereCollider>()
      .Property(
          "center", [](const SphereCollider& self) { return Vector3(self.GetCenter()); },
          [](SphereCollider& self, const Vector3& value) { self.SetCenter(value.ToGlm()); })
      .Property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
}

}  // namespace Framework::HostBindings
