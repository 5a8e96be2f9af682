#pragma once
// The interpolations of the transform actions, each with its factor clamped to 0..1: linear for
// points, normalised linear along the shorter arc for rotations.

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Framework::ActionLerp {

inline glm::vec3 Point(const glm::vec3& from, const glm::vec3& to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

inline glm::quat Rotation(const glm::quat& from, glm::quat to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (glm::dot(from, to) < 0.0f) to = -to;
  const glm::quat mixed = from * (1.0f - t) + to * t;
  const float length = glm::length(mixed);
  return length > 0.0f ? mixed / length : to;
}

}  // namespace Framework::ActionLerp
