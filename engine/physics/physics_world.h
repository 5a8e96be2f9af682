#pragma once
// The Bullet world behind the solid colliders, rigid bodies and character controllers of the
// scene. Each scene object with any of them is one Bullet body: a compound of its live solid
// colliders other than triggers (and its controller's capsule), built at the object's world
// scale; dynamic when the object has a live, non-kinematic Rigidbody, kinematic with a
// controller or a kinematic body, static otherwise. The components tell the world when they go
// live or stop (Refresh).
//
// Step advances the simulation by one fixed step: static and kinematic bodies take their
// objects' placement first (a dynamic body does too when code moved its object), then the
// dynamic bodies write their new placement back, and then the triggers report the bodies that
// came in and went out (TriggerListener). The engine's application runs it once per fixed step,
// after the components' FixedUpdate; tests that build their own runtime add it as a FixedStep
// hook. Queries (rays, sweeps) first bring the bodies to the scene's placement.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/type_builder.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"

class btCollisionWorld;
class btCollisionObject;

namespace Engine {

class Collider;
class SceneObject;

class PhysicsWorld {
  ENGINE_TYPE(PhysicsWorld)

 public:
  PhysicsWorld() = delete;

  static void Step(float seconds);

  static glm::vec3 Gravity();
  static void SetGravity(const glm::vec3& gravity);

  // Rebuilds the body of the object from its live components; no body without any.
  static void Refresh(SceneObject& object);

  // Every solid collider the ray meets within maxDistance, in no order; the collider of each hit
  // is set. A ray that starts inside a collider does not meet it.
  static std::vector<RaycastHit> RaycastSolids(const Ray& ray, float maxDistance);
  // Where the ray meets that one collider; false when it misses or starts inside.
  static bool IntersectSolid(const Collider& collider, const Ray& ray, float maxDistance,
                             RaycastHit& hit);

  // The Bullet world with every body at its object's placement; for the components of this
  // module.
  static btCollisionWorld& SyncedWorld();
  // The Bullet body of the object, or null.
  static btCollisionObject* BodyOf(const SceneObject& object);
};

}  // namespace Engine
