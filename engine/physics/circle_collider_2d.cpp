/*
 * Answers ray and point queries for a disc by leaving the plane work to RaycastFlat and
 * OverlapFlat, with Holds as the shared test of what lies on the disc.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/collider_plane.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::CircleCollider2D, "Engine.CircleCollider2D", Engine,
                .Base<Engine::Collider>())

namespace Engine {

bool CircleCollider2D::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  return RaycastFlat(
      GetTransform(), ray, maxDistance, hit,
      [this](const ColliderPlane& plane, const glm::vec3& point) { return Holds(plane, point); });
}

bool CircleCollider2D::OverlapPoint(const glm::vec3& point, RaycastHit& hit) const {
  return OverlapFlat(GetTransform(), point, hit,
                     [this](const ColliderPlane& plane, const glm::vec3& onPlane) {
                       return Holds(plane, onPlane);
                     });
}

// Uses the transform unchecked: both helpers return before calling it when there is none.
bool CircleCollider2D::Holds(const ColliderPlane& plane, const glm::vec3& pointOnPlane) const {
  const glm::vec3 scale = glm::abs(GetTransform()->LossyScale());
  const float radius = std::abs(mRadius) * std::max(scale.x, scale.y);
  // The axes carry the object's scale, so the offset stretches with it.
  const glm::vec3 center = plane.origin + mOffset.x * plane.axisX + mOffset.y * plane.axisY;
  const glm::vec3 offset = pointOnPlane - center;
  // The rim counts as inside. Without the radius check a disc of radius 0 would still hold its
  // centre.
  return radius > 0 && glm::dot(offset, offset) <= radius * radius;
}

}  // namespace Engine
