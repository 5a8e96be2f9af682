#pragma once
// The plane of a flat (2D) collider: its object's local XY plane in world space, given by the
// world images of the local origin and the local X and Y axes. Working from these rather than
// the inverse matrix keeps a flattened Z scale usable, as flat shapes often have.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/physics/ray.h"

namespace Engine {

class Transform;

struct ColliderPlane {
  glm::vec3 origin{0.0f};
  glm::vec3 axisX{1.0f, 0.0f, 0.0f};
  glm::vec3 axisY{0.0f, 1.0f, 0.0f};
  glm::vec3 normal{0.0f, 0.0f, 1.0f};  // unit length

  // Null when the transform flattens the plane to a line or a point.
  static std::optional<ColliderPlane> Of(const Transform& transform);

  // The distance along the ray to the plane, within maxDistance; null when the ray runs along
  // the plane or away from it.
  std::optional<float> Intersect(const Ray& ray, float maxDistance) const;
  // The point of the plane straight over or under `point`.
  glm::vec3 Project(const glm::vec3& point) const;
  // Local XY coordinates of a point on the plane.
  glm::vec2 ToLocal(const glm::vec3& pointOnPlane) const;
  // A plane normal facing against `direction`.
  glm::vec3 NormalFacing(const glm::vec3& direction) const;
};

}  // namespace Engine
