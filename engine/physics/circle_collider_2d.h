#pragma once
// A flat disc in its object's local XY plane, given by its offset there and its radius, which
// grows with the larger of the object's X and Y scale (it stays round under uneven scale).

#include <glm/vec2.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/component_of.h"

namespace Engine {

struct ColliderPlane;

class CircleCollider2D final : public ComponentOf<CircleCollider2D, Collider> {
  ENGINE_OBJECT(CircleCollider2D)

 public:
  CircleCollider2D() = default;
  CircleCollider2D(const CircleCollider2D&) = default;

  glm::vec2 GetOffset() const { return mOffset; }
  void SetOffset(glm::vec2 offset) { mOffset = offset; }
  float GetRadius() const { return mRadius; }
  void SetRadius(float radius) { mRadius = radius; }

  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool OverlapPoint(const glm::vec3& point, RaycastHit& hit) const override;

 private:
  // Whether a point on the disc's plane lies on the disc.
  bool Holds(const ColliderPlane& plane, const glm::vec3& pointOnPlane) const;

  glm::vec2 mOffset{0.0f};
  float mRadius = 0.5f;
};

}  // namespace Engine
