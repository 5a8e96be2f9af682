#pragma once
// The plane of a flat (2D) collider: its object's local XY plane in world space, given by the
// world images of the local origin and the local X and Y axes. Working from these rather than
// the inverse matrix keeps a flattened Z scale usable, as flat shapes often have.

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"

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

// The ray and point tests every flat shape shares; `holds(plane, pointOnPlane)` says whether a
// point of the plane lies on the shape.
template <class Holds>
bool RaycastFlat(const Transform* transform, const Ray& ray, float maxDistance, RaycastHit& hit,
                 Holds&& holds) {
  if (!transform) return false;
  const std::optional<ColliderPlane> plane = ColliderPlane::Of(*transform);
  if (!plane) return false;
  const std::optional<float> distance = plane->Intersect(ray, maxDistance);
  if (!distance) return false;
  const glm::vec3 point = ray.GetPoint(*distance);
  if (!holds(*plane, point)) return false;
  hit.distance = *distance;
  hit.point = point;
  hit.normal = plane->NormalFacing(ray.direction);
  return true;
}

template <class Holds>
bool OverlapFlat(const Transform* transform, const glm::vec3& point, RaycastHit& hit,
                 Holds&& holds) {
  if (!transform) return false;
  const std::optional<ColliderPlane> plane = ColliderPlane::Of(*transform);
  if (!plane) return false;
  const glm::vec3 onPlane = plane->Project(point);
  if (!holds(*plane, onPlane)) return false;
  hit.point = onPlane;
  hit.normal = glm::vec3(0.0f);
  hit.distance = glm::distance(point, onPlane);
  return true;
}

}  // namespace Engine
