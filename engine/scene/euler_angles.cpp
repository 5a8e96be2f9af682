#include "engine/scene/euler_angles.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace Engine {

namespace {

constexpr float kGimbalLimit = 0.99999f;

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat EulerToRotation(const glm::vec3& degrees) {
  const glm::vec3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) *
         glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

// With M = Ry * Rx * Rz (column vectors): M[row 1][col 2] = -sin x, M[0][2] / M[2][2] give y
// and M[1][0] / M[1][1] give z. GLM indexes matrices as m[column][row].
glm::vec3 RotationToEuler(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinX = -m[2][1];
  float x, y, z;
  if (std::abs(sinX) < kGimbalLimit) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = std::copysign(glm::half_pi<float>(), sinX);
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace Engine
