#pragma once
// A rotation as the script holds it: a value with fields x, y, z and w, made from Euler angles
// in degrees by the scene's convention (Z, then X, then Y) and read back the same way.

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/type_builder.h"
#include "framework/host/vector3.h"

namespace Framework {

class Quaternion {
  ENGINE_TYPE(Quaternion)

 public:
  Quaternion() = default;
  Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}
  explicit Quaternion(const glm::quat& value) : x(value.x), y(value.y), z(value.z), w(value.w) {}

  static Quaternion Euler(const Vector3& degrees);
  Vector3 EulerAngles() const;

  glm::quat ToGlm() const { return {w, x, y, z}; }
  std::string ToString() const;
  bool operator==(const Quaternion&) const = default;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;
};

}  // namespace Framework
