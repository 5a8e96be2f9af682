#include "engine/physics/box_collider.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

using Engine::BoxCollider;

void BindBoxCollider(Bindings& bindings) {
  bindings.Class<BoxCollider>()
      .Property(
          "center", [](const BoxCollider& self) { return Vector3(self.GetCenter()); },
          [](BoxCollider& self, const Vector3& value) { self.SetCenter(value.ToGlm()); })
      .Property(
          "size", [](const BoxCollider& self) { return Vector3(self.GetSize()); },
          [](BoxCollider& self, const Vector3& value) { self.SetSize(value.ToGlm()); });
}

}  // namespace Framework::HostBindings
