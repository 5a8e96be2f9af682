#pragma once
// What a pointer handler learns about the pointer: which one it is, where it is, where it went
// down and whether it is dragging.

#include <glm/vec2.hpp>

#include "engine/core/type_builder.h"

namespace Engine {

struct PointerEventData {
  int pointerId = 0;  // the finger id, or EventSystem::kMousePointerId
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // movement since the previous frame
  glm::vec2 pressPosition{0.0f};
  bool dragging = false;

  ENGINE_TYPE(PointerEventData)
};

}  // namespace Engine
