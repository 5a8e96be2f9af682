#pragma once
// Where a ray or a point test meets a collider.

#include <glm/vec3.hpp>
#include <memory>

namespace Engine {

class Collider;

struct RaycastHit {
  std::shared_ptr<Collider> collider;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the surface hit, facing the ray; zero for a point inside
  float distance = 0;      // from the ray's origin, or from the tested point
};

}  // namespace Engine
