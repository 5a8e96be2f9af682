#pragma once
// A 2D vector as the script holds it: a value with fields x and y.

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/type_builder.h"

namespace Framework {

class Vector2 {
  ENGINE_TYPE(Vector2)

 public:
  Vector2() = default;
  Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}
  explicit Vector2(const glm::vec2& value) : x(value.x), y(value.y) {}

  glm::vec2 ToGlm() const { return {x, y}; }
  std::string ToString() const;
  bool operator==(const Vector2&) const = default;

  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace Framework
