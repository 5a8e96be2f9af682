#pragma once
// Euler angles in degrees, as game code expects them: a rotation (x, y, z) turns about Z by z
// first, then about X by x, then about Y by y, all about the fixed axes, so
// rotation = angleAxis(y, Y) * angleAxis(x, X) * angleAxis(z, Z). Forward is +Z, right +X,
// up +Y. Angles read back lie in [0, 360); at x = +-90 degrees z reads 0 and y takes the turn.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

glm::quat EulerToRotation(const glm::vec3& degrees);
glm::vec3 RotationToEuler(const glm::quat& rotation);

}  // namespace Engine
