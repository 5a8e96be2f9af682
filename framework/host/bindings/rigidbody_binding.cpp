/*
 * Exposes rigid bodies and the ForceMode enum to scripts. Vectors cross the border as Framework
 * Vector3 objects and are converted to and from glm in the lambdas here.
 */
#include <optional>

#include "engine/physics/rigidbody.h"
#include "framework/host/bindings/binding_list.h"
#include "framework/host/vector3.h"

namespace Framework::HostBindings {

using Engine::ForceMode;
using Engine::Rigidbody;

void BindRigidbody(Bindings& bindings) {
  // Registered here because AddForce below takes it as its optional second argument.
  bindings.Enum<ForceMode>("Engine.ForceMode")
      .Value("Force", ForceMode::Force)
      .Value("Impulse", ForceMode::Impulse)
      .Value("VelocityChange", ForceMode::VelocityChange)
      .Value("Acceleration", ForceMode::Acceleration);
  // Reading velocity builds a new Vector3, so changing a field of the result does not call
  // SetVelocity; a script has to assign the whole vector.
  bindings.Class<Rigidbody>()
      .Property("mass", &Rigidbody::GetMass, &Rigidbody::SetMass)
      .Property("useGravity", &Rigidbody::GetUseGravity, &Rigidbody::SetUseGravity)
      .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
      .Property(
          "velocity", [](const Rigidbody& self) { return Vector3(self.GetVelocity()); },
          [](Rigidbody& self, const Vector3& value) { self.SetVelocity(value.ToGlm()); })
      .Method("AddForce",
              [](Rigidbody& self, const Vector3& force, std::optional<ForceMode> mode) {
                // Without a mode the force is applied as ForceMode::Force.
                self.AddForce(force.ToGlm(), mode.value_or(ForceMode::Force));
              },
              {"force", "mode"});
}

}  // namespace Framework::HostBindings
