/*
 * Tests rays and points against a flat rectangle. RaycastFlat and OverlapFlat do the work in space
 * and call back with a point on the collider's plane; HoldsLocal then decides in local
 * coordinates.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/physics/detail/collider_plane.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::BoxCollider2D, "Engine.BoxCollider2D", Engine, .Base<Engine::Collider>())

namespace Engine {

bool BoxCollider2D::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  return RaycastFlat(GetTransform(), ray, maxDistance, hit,
                     [this](const ColliderPlane& plane, const glm::vec3& point) {
                       return HoldsLocal(plane.ToLocal(point));
                     });
}

bool BoxCollider2D::OverlapPoint(const glm::vec3& point, RaycastHit& hit) const {
  return OverlapFlat(GetTransform(), point, hit,
                     [this](const ColliderPlane& plane, const glm::vec3& onPlane) {
                       return HoldsLocal(plane.ToLocal(onPlane));
                     });
}

// Edges count as inside, and a negative size acts by its magnitude. Offset (1, 0) with size (2, 1)
// holds x from 0 to 2 and y from -0.5 to 0.5.
bool BoxCollider2D::HoldsLocal(glm::vec2 local) const {
  const glm::vec2 offset = glm::abs(local - mOffset);
  const glm::vec2 half = glm::abs(mSize) * 0.5f;
  return offset.x <= half.x && offset.y <= half.y;
}

}  // namespace Engine
