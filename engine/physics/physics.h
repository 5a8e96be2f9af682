#pragma once
// Scene queries over the active colliders (3D and flat 2D shapes alike), for picking: the
// nearest collider a ray meets, every one it meets, and the nearest one that holds a point.
// Rays meet solid colliders through Bullet's ray test (PhysicsWorld).
// A layer mask selects colliders by their object's layer (bit n for layer n). Triggers take no
// part in queries.

#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "engine/core/type_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/sphere_collider.h"

namespace Engine {

class Physics {
  ENGINE_TYPE(Physics)

 public:
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance; false when the ray meets nothing (or maxDistance is
  // not a number of 0 or more). Of equally near hits, the collider that became active first.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kAllLayers);
  // Every hit within maxDistance, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kAllLayers);
  // The collider holding the point at the smallest distance (see Collider::OverlapPoint).
  static bool OverlapPoint(const glm::vec3& point, RaycastHit& hit, int layerMask = kAllLayers);

  static bool InLayerMask(const Collider& collider, int layerMask);
};

}  // namespace Engine
