#pragma once
// A colour as the script holds it: a value with fields r, g, b and a in 0..1.

#include <glm/vec4.hpp>

#include "engine/core/type_builder.h"

namespace Game {

class Color {
  ENGINE_TYPE(Color)

 public:
  Color() = default;
  Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  explicit Color(const glm::vec4& value) : r(value.r), g(value.g), b(value.b), a(value.a) {}

  glm::vec4 ToGlm() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;

  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
};

}  // namespace Game
