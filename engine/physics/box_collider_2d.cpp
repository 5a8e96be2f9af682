#include "engine/physics/box_collider_2d.h"

#include "engine/physics/collider_plane.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::BoxCollider2D, "Engine.BoxCollider2D", Engine, .Base<Engine::Collider>())

namespace Engine {

bool BoxCollider2D::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Transform* transform = GetTransform();
  if (!transform) return false;
  const std::optional<ColliderPlane> plane = ColliderPlane::Of(*transform);
  if (!plane) return false;
  const std::optional<float> distance = plane->Intersect(ray, maxDistance);
  if (!distance) return false;
  const glm::vec3 point = ray.GetPoint(*distance);
  if (!HoldsLocal(plane->ToLocal(point))) return false;
  hit.distance = *distance;
  hit.point = point;
  hit.normal = plane->NormalFacing(ray.direction);
  return true;
}

bool BoxCollider2D::OverlapPoint(const glm::vec3& point, RaycastHit& hit) const {
  const Transform* transform = GetTransform();
  if (!transform) return false;
  const std::optional<ColliderPlane> plane = ColliderPlane::Of(*transform);
  if (!plane) return false;
  const glm::vec3 onPlane = plane->Project(point);
  if (!HoldsLocal(plane->ToLocal(onPlane))) return false;
  hit.point = onPlane;
  hit.normal = glm::vec3(0.0f);
  hit.distance = glm::distance(point, onPlane);
  return true;
}

bool BoxCollider2D::HoldsLocal(glm::vec2 local) const {
  const glm::vec2 offset = glm::abs(local - mOffset);
  const glm::vec2 half = glm::abs(mSize) * 0.5f;
  return offset.x <= half.x && offset.y <= half.y;
}

}  // namespace Engine
