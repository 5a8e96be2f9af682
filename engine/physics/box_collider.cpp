/*
 * Answers ray and point queries against a box that may be moved, rotated and unevenly scaled. Both
 * queries bring their input into local space with the inverse of the object's matrix, where the
 * box is a plain range on each axis, and fill the hit in world space. A missing transform or a
 * matrix too flat to invert counts as a miss.
 */
#include "engine/physics/box_collider.h"

#include <cmath>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <limits>
#include <utility>

#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::BoxCollider, "Engine.BoxCollider", Engine, .Base<Engine::Collider>())

namespace Engine {

namespace {

constexpr float kTiny = 1e-12f;

}  // namespace

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Transform* transform = GetTransform();
  if (!transform) return false;
  const glm::mat4 toWorld = transform->LocalToWorldMatrix();
  // The absolute value lets mirrored objects through, whose determinant is negative.
  if (std::abs(glm::determinant(toWorld)) < kTiny) return false;
  // In local space the box is axis-aligned; the affine map keeps the ray parameter, so the
  // parameter found there is the world distance along the unit world direction.
  const glm::mat4 toLocal = glm::inverse(toWorld);
  const glm::vec3 origin = toLocal * glm::vec4(ray.origin, 1.0f);
  // A w of 0 leaves translation out. The result must not be normalised: its changed length is what
  // keeps the parameter in world units.
  const glm::vec3 direction = toLocal * glm::vec4(ray.direction, 0.0f);
  const glm::vec3 half = glm::abs(mSize) * 0.5f;
  const glm::vec3 low = mCenter - half;
  const glm::vec3 high = mCenter + half;

  // The ray is inside the box where its spans between the three pairs of faces overlap: from the
  // latest entry to the earliest exit. For a unit box at the origin and a ray from z = -2 along
  // +Z, that is 1.5 to 2.5.
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, so it either lies between them all
    // along or misses.
    if (std::abs(direction[axis]) < kTiny) {
      if (origin[axis] < low[axis] || origin[axis] > high[axis]) return false;
      continue;
    }
    float near = (low[axis] - origin[axis]) / direction[axis];
    float far = (high[axis] - origin[axis]) / direction[axis];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    exit = std::min(exit, far);
  }
  // A negative entry means that the ray starts inside the box or has it behind. No entry axis
  // means that the direction is zero on every axis.
  if (enterAxis < 0 || enter > exit || enter < 0 || enter > maxDistance) return false;

  glm::vec3 localNormal{0.0f};
  localNormal[enterAxis] = direction[enterAxis] > 0 ? -1.0f : 1.0f;
  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  // Normals go through the inverse transpose; the plain matrix would tilt them off the face under
  // uneven scale.
  hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
  return true;
}

bool BoxCollider::OverlapPoint(const glm::vec3& point, RaycastHit& hit) const {
  const Transform* transform = GetTransform();
  if (!transform) return false;
  const glm::mat4 toWorld = transform->LocalToWorldMatrix();
  if (std::abs(glm::determinant(toWorld)) < kTiny) return false;
  const glm::vec3 local = glm::inverse(toWorld) * glm::vec4(point, 1.0f);
  const glm::vec3 offset = glm::abs(local - mCenter);
  const glm::vec3 half = glm::abs(mSize) * 0.5f;
  if (offset.x > half.x || offset.y > half.y || offset.z > half.z) return false;
  hit.point = point;
  hit.normal = glm::vec3(0.0f);
  hit.distance = 0;
  return true;
}

}  // namespace Engine
