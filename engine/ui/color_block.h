#pragma once

#include <glm/vec4.hpp>

namespace Engine {

template <class T>
class RecordFields;

// The tints of a control's states, each multiplied by the multiplier when applied.
struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;

  static void Fields(RecordFields<ColorBlock>& fields);

  friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

}  // namespace Engine
