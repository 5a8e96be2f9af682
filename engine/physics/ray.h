#pragma once
// A half-line in world space. The direction is made unit length; a zero direction stays zero and
// then meets nothing.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct Ray {
  Ray() = default;
  Ray(const glm::vec3& from, const glm::vec3& towards)
      : origin(from),
        direction(glm::dot(towards, towards) > 0 ? glm::normalize(towards) : towards) {}

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace Engine
