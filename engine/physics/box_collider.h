/*
 * Stores the centre and size of a box and answers ray and point tests from them. Both setters end
 * in ShapeChanged, because a shape from CreateShape is built from the values of that moment and
 * does not follow later changes.
 */
#pragma once
// A box, given by its centre and size in its object's local space.

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/component_of.h"

namespace Engine {

template <class T>
class RecordFields;

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
  ENGINE_OBJECT(BoxCollider)

 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  const glm::vec3& GetCenter() const { return mCenter; }
  void SetCenter(const glm::vec3& center) {
    mCenter = center;
    ShapeChanged();
  }
  const glm::vec3& GetSize() const { return mSize; }
  void SetSize(const glm::vec3& size) {
    mSize = size;
    ShapeChanged();
  }

  // Bullet's ray test of this shape.
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool OverlapPoint(const glm::vec3& point, RaycastHit& hit) const override;
  bool IsSolid() const override { return true; }
  // The caller owns the shape and must apply `offset`, the scaled centre, itself.
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale,
                                                glm::vec3& offset) const override;

  static void Fields(RecordFields<BoxCollider>& fields);

 private:
  glm::vec3 mCenter{0.0f};
  // With the defaults the box reaches from -0.5 to 0.5 on each axis.
  glm::vec3 mSize{1.0f};
};

}  // namespace Engine
