/*
 * Stores a box's centre and size and answers the Collider queries, reading the object's transform
 * at each call so the box follows its object.
 */
#pragma once
// A box, given by its centre and size in its object's local space.

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/component_of.h"

namespace Engine {

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
  ENGINE_OBJECT(BoxCollider)

 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  const glm::vec3& GetCenter() const { return mCenter; }
  void SetCenter(const glm::vec3& center) { mCenter = center; }
  const glm::vec3& GetSize() const { return mSize; }
  void SetSize(const glm::vec3& size) { mSize = size; }

  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool OverlapPoint(const glm::vec3& point, RaycastHit& hit) const override;

 private:
  glm::vec3 mCenter{0.0f};
  // May be negative, since the queries use its absolute value. The default spans -0.5 to 0.5 on
  // each axis around the centre.
  glm::vec3 mSize{1.0f};
};

}  // namespace Engine
