#pragma once
// A sphere, given by its centre in its object's local space and its radius, which grows with the
// largest of the object's scale factors (it stays a sphere under uneven scale).

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/component_of.h"

namespace Engine {

template <class T>
class RecordFields;

class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
  ENGINE_OBJECT(SphereCollider)

 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;

  const glm::vec3& GetCenter() const { return mCenter; }
  void SetCenter(const glm::vec3& center) {
    mCenter = center;
    ShapeChanged();
  }
  float GetRadius() const { return mRadius; }
  void SetRadius(float radius) {
    mRadius = radius;
    ShapeChanged();
  }

  // Bullet's ray test of this shape.
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool OverlapPoint(const glm::vec3& point, RaycastHit& hit) const override;
  bool IsSolid() const override { return true; }
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale,
                                                glm::vec3& offset) const override;

  static void Fields(RecordFields<SphereCollider>& fields);

 private:
  // False when the sphere has no size.
  bool WorldSphere(glm::vec3& center, float& radius) const;

  glm::vec3 mCenter{0.0f};
  float mRadius = 0.5f;
};

}  // namespace Engine
