#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider_plane.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::CircleCollider2D, "Engine.CircleCollider2D", Engine,
                .Base<Engine::Collider>())

namespace Engine {

bool CircleCollider2D::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Transform* transform = GetTransform();
  if (!transform) return false;
  const std::optional<ColliderPlane> plane = ColliderPlane::Of(*transform);
  if (!plane) return false;
  const std::optional<float> distance = plane->Intersect(ray, maxDistance);
  if (!distance) return false;
  const glm::vec3 point = ray.GetPoint(*distance);
  if (!Holds(*plane, point)) return false;
  hit.distance = *distance;
  hit.point = point;
  hit.normal = plane->NormalFacing(ray.direction);
  return true;
}

bool CircleCollider2D::OverlapPoint(const glm::vec3& point, RaycastHit& hit) const {
  const Transform* transform = GetTransform();
  if (!transform) return false;
  const std::optional<ColliderPlane> plane = ColliderPlane::Of(*transform);
  if (!plane) return false;
  const glm::vec3 onPlane = plane->Project(point);
  if (!Holds(*plane, onPlane)) return false;
  hit.point = onPlane;
  hit.normal = glm::vec3(0.0f);
  hit.distance = glm::distance(point, onPlane);
  return true;
}

bool CircleCollider2D::Holds(const ColliderPlane& plane, const glm::vec3& pointOnPlane) const {
  const glm::vec3 scale = glm::abs(GetTransform()->LossyScale());
  const float radius = std::abs(mRadius) * std::max(scale.x, scale.y);
  const glm::vec3 center = plane.origin + mOffset.x * plane.axisX + mOffset.y * plane.axisY;
  const glm::vec3 offset = pointOnPlane - center;
  return radius > 0 && glm::dot(offset, offset) <= radius * radius;
}

}  // namespace Engine
