#pragma once
// One graphic under a screen point, as the event system's raycast finds it.

#include <glm/vec2.hpp>
#include <memory>

namespace Engine {

class Graphic;

struct RaycastResult {
  std::shared_ptr<Graphic> graphic;
  int sortingOrder = 0;  // of the root canvas it was found under
  int depth = 0;         // drawing order within that canvas; higher is on top
  glm::vec2 screenPosition{0.0f};
};

}  // namespace Engine
