/*
 * Answers ray and point queries against a sphere in world space. Both queries first take the
 * scaled centre and radius from WorldSphere and fail when it finds no transform or no size. They
 * fill in the hit's point, normal and distance but not its collider.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::SphereCollider, "Engine.SphereCollider", Engine, .Base<Engine::Collider>())

namespace Engine {

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  glm::vec3 center;
  float radius;
  if (!WorldSphere(center, radius)) return false;
  const glm::vec3 fromCenter = ray.origin - center;
  const float outside = glm::dot(fromCenter, fromCenter) - radius * radius;
  if (outside <= 0) return false;  // starts inside
  const float along = glm::dot(fromCenter, ray.direction);
  // The ray's direction has unit length, so the quadratic's leading factor is 1 and drops out.
  // With the origin 10 from the centre, straight ahead, and radius 3: outside 91, along -10,
  // discriminant 9, distance 10 - 3 = 7. A zero direction gives -outside, a miss.
  const float discriminant = along * along - outside;
  if (discriminant < 0) return false;
  const float distance = -along - std::sqrt(discriminant);
  if (distance < 0 || distance > maxDistance) return false;
  hit.distance = distance;
  hit.point = ray.GetPoint(distance);
  hit.normal = (hit.point - center) / radius;
  return true;
}

bool SphereCollider::OverlapPoint(const glm::vec3& point, RaycastHit& hit) const {
  glm::vec3 center;
  float radius;
  if (!WorldSphere(center, radius)) return false;
  const glm::vec3 offset = point - center;
  if (glm::dot(offset, offset) > radius * radius) return false;
  hit.point = point;
  hit.normal = glm::vec3(0.0f);
  hit.distance = 0;
  return true;
}

bool SphereCollider::WorldSphere(glm::vec3& center, float& radius) const {
  const Transform* transform = GetTransform();
  if (!transform) return false;
  const glm::vec3 scale = glm::abs(transform->LossyScale());
  // Absolute values keep a mirrored (negative) scale from giving a negative radius.
  radius = std::abs(mRadius) * std::max({scale.x, scale.y, scale.z});
  center = transform->TransformPoint(mCenter);
  return radius > 0;
}

}  // namespace Engine
