#pragma once
// Colours from packed 0xRRGGBBAA integers, as UI data tables write them.

#include <cstdint>
#include <glm/vec4.hpp>

#include "engine/core/type_builder.h"

namespace Game {

class ColorUtils {
  ENGINE_TYPE(ColorUtils)

 public:
  ColorUtils() = delete;

  // Each channel is its byte over 255: red from bits 24-31, green 16-23, blue 8-15, alpha 0-7.
  static glm::vec4 Parse(std::int64_t hexColor);
};

}  // namespace Game
