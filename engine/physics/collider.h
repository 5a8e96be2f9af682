#pragma once
// The base of the shapes that picking finds. A collider is active while it is enabled on an
// object active in the hierarchy; only active colliders take part in queries (Physics). Shapes
// are placed by their object's Transform: position, rotation and scale.
//
// Solid (3D) colliders are Bullet shapes in the physics world (PhysicsWorld), which answers
// their ray tests; flat (2D) ones test rays and points by themselves.
//
// A solid marked as a trigger is a volume that bodies pass through instead: it takes no part in
// queries or collisions, and the physics world reports the bodies that come in and go out to
// the components of both objects that implement TriggerListener. Flat colliders ignore the mark.
//
// Subclasses that override OnEnable or OnDisable call the Collider version.

#include <glm/vec3.hpp>
#include <memory>
#include <span>

#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

class btCollisionShape;

namespace Engine {

template <class T>
class RecordFields;

class Collider : public Component {
  ENGINE_OBJECT(Collider)

 public:
  // Where the ray first enters the shape, within maxDistance; false when it misses or starts
  // inside. Fills the point, normal and distance of `hit`, not its collider.
  virtual bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
  // Whether the shape holds the point. A solid holds it at distance 0; a flat shape holds a
  // point that lies over or under it, at its distance from the shape's plane.
  virtual bool OverlapPoint(const glm::vec3& point, RaycastHit& hit) const = 0;

  // The active colliders, in the order they became active.
  static std::span<Collider* const> ActiveColliders();

  // A solid's Bullet shape at the given world scale, placed at `offset` from its object's
  // origin (in the object's rotated frame); null for a flat collider.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale,
                                                        glm::vec3& offset) const;
  virtual bool IsSolid() const { return false; }

  // Only a solid can be a trigger.
  bool IsTrigger() const { return mIsTrigger && IsSolid(); }
  void SetIsTrigger(bool trigger);

  static void Fields(RecordFields<Collider>& fields);

 protected:
  Collider() = default;
  Collider(const Collider&) = default;

  void OnEnable() override;
  void OnDisable() override;
  // A live solid whose size or centre changed gets a new shape.
  void ShapeChanged();

 private:
  bool mIsTrigger = false;
};

}  // namespace Engine
