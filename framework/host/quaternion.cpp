/*
 * Converts script rotations to and from Euler angles through the engine's scene functions, and
 * formats them as text.
 */
#include "framework/host/quaternion.h"

#include "engine/core/value.h"
#include "engine/scene/euler_angles.h"

ENGINE_REGISTER(Framework::Quaternion, "Framework.Quaternion", Framework, )

namespace Framework {

Quaternion Quaternion::Euler(const Vector3& degrees) {
  return Quaternion(Engine::EulerToRotation(degrees.ToGlm()));
}

Vector3 Quaternion::EulerAngles() const {
  return Vector3(Engine::RotationToEuler(ToGlm()));
}

std::string Quaternion::ToString() const {
  // Printed as x, y, z, w, whereas the glm constructor used in ToGlm takes w first.
  return "(" + Engine::Value(x).ToString() + ", " + Engine::Value(y).ToString() + ", " +
         Engine::Value(z).ToString() + ", " + Engine::Value(w).ToString() + ")";
}

}  // namespace Framework
