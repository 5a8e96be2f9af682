#pragma once
// A flat rectangle in its object's local XY plane, given by its offset and size there.

#include <glm/vec2.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/component_of.h"

namespace Engine {

class BoxCollider2D final : public ComponentOf<BoxCollider2D, Collider> {
  ENGINE_OBJECT(BoxCollider2D)

 public:
  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D&) = default;

  glm::vec2 GetOffset() const { return mOffset; }
  void SetOffset(glm::vec2 offset) { mOffset = offset; }
  glm::vec2 GetSize() const { return mSize; }
  void SetSize(glm::vec2 size) { mSize = size; }

  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool OverlapPoint(const glm::vec3& point, RaycastHit& hit) const override;

 private:
  bool HoldsLocal(glm::vec2 local) const;

  glm::vec2 mOffset{0.0f};
  glm::vec2 mSize{1.0f};
};

}  // namespace Engine
