#pragma once
// A 3D vector as the script holds it: a value with fields x, y and z.

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/type_builder.h"

namespace Framework {

class Vector3 {
  ENGINE_TYPE(Vector3)

 public:
  Vector3() = default;
  Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
  explicit Vector3(const glm::vec3& value) : x(value.x), y(value.y), z(value.z) {}

  glm::vec3 ToGlm() const { return {x, y, z}; }
  std::string ToString() const;
  bool operator==(const Vector3&) const = default;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

}  // namespace Framework
