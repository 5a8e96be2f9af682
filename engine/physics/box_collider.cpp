/*
 * Gives the box its geometry: a point test, a Bullet shape for the physics world, and a ray test
 * passed on to PhysicsWorld::IntersectSolid. The point test brings the point into local space,
 * while CreateShape applies the scale to centre and size. Negative sizes count by their magnitude
 * in both.
 */
#include "engine/physics/box_collider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <cmath>
#include <glm/matrix.hpp>

#include "engine/assets/field_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::BoxCollider, "Engine.BoxCollider", Engine, .Base<Engine::Collider>())
ENGINE_FIELDS(Engine::BoxCollider)

namespace Engine {

namespace {

constexpr float kTiny = 1e-12f;

}  // namespace

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  return PhysicsWorld::IntersectSolid(*this, ray, maxDistance, hit);
}

bool BoxCollider::OverlapPoint(const glm::vec3& point, RaycastHit& hit) const {
  const Transform* transform = GetTransform();
  if (!transform) return false;
  const glm::mat4 toWorld = transform->LocalToWorldMatrix();
  // A scale of zero on an axis makes the determinant 0 and leaves no inverse, so such a box holds
  // no point.
  if (std::abs(glm::determinant(toWorld)) < kTiny) return false;
  const glm::vec3 local = glm::inverse(toWorld) * glm::vec4(point, 1.0f);
  const glm::vec3 offset = glm::abs(local - mCenter);
  const glm::vec3 half = glm::abs(mSize) * 0.5f;
  // The faces belong to the box: with centre 1 and size 2, x = 2 gives offset 1 against half 1 and
  // is inside.
  if (offset.x > half.x || offset.y > half.y || offset.z > half.z) return false;
  hit.point = point;
  hit.normal = glm::vec3(0.0f);
  hit.distance = 0;
  return true;
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale,
                                                           glm::vec3& offset) const {
  // Bullet centres a box shape on its own origin, so the centre is handed back separately; the
  // shape takes half extents.
  offset = mCenter * scale;
  const glm::vec3 half = glm::abs(mSize * scale) * 0.5f;
  return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

void BoxCollider::Fields(RecordFields<BoxCollider>& fields) {
  fields.Base<Collider>().Field("center", &BoxCollider::mCenter).Field("size", &BoxCollider::mSize);
}

}  // namespace Engine
