#pragma once
// One vertex of a UI graphic's mesh: where it sits in the graphic's local units and its colour.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

struct UIVertex {
  glm::vec2 position{0.0f};
  glm::vec4 color{1.0f};
};

}  // namespace Engine
