/*
 * A sphere collider that leaves ray tests to the physics world and answers point tests with its
 * own arithmetic. Both must describe the same sphere, because ray casts use the point test to drop
 * colliders that hold the ray's origin.
 */
#include "engine/physics/sphere_collider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/field_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::SphereCollider, "Engine.SphereCollider", Engine, .Base<Engine::Collider>())
ENGINE_FIELDS(Engine::SphereCollider)

namespace Engine {

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  return PhysicsWorld::IntersectSolid(*this, ray, maxDistance, hit);
}

bool SphereCollider::OverlapPoint(const glm::vec3& point, RaycastHit& hit) const {
  glm::vec3 center;
  float radius;
  if (!WorldSphere(center, radius)) return false;
  const glm::vec3 offset = point - center;
  // Compares squares to avoid a root; a point exactly on the surface counts as inside.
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
  // A radius of 0.5 under scale (1, -3, 2) becomes 1.5; the sign of a mirrored axis does not
  // matter.
  radius = std::abs(mRadius) * std::max({scale.x, scale.y, scale.z});
  center = transform->TransformPoint(mCenter);
  return radius > 0;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale,
                                                              glm::vec3& offset) const {
  // The offset keeps the sign of the scale, so mirroring moves the centre across. Rotation and
  // position come later from the body's placement.
  offset = mCenter * scale;
  const glm::vec3 size = glm::abs(scale);
  return std::make_unique<btSphereShape>(std::abs(mRadius) * std::max({size.x, size.y, size.z}));
}

void SphereCollider::Fields(RecordFields<SphereCollider>& fields) {
  fields.Base<Collider>()
      .Field("center", &SphereCollider::mCenter)
      .Field("radius", &SphereCollider::mRadius);
}

}  // namespace Engine
