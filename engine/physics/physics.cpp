/*
 * Merges ray hits from Bullet's solids and the flat shapes' own tests into one sorted list, and
 * finds the nearest holder of a point in a single pass over the active colliders. Raycast takes
 * the front of RaycastAll's list, so the two agree on order and ties.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Engine::Physics, "Engine.Physics", Engine, .AsStatic())

namespace Engine {

namespace {

// The hit shares ownership of its collider, which must already be held by a shared_ptr.
std::shared_ptr<Collider> Shared(Collider& collider) {
  return std::static_pointer_cast<Collider>(collider.shared_from_this());
}

// The active collider in the mask that `test` accepts at the smallest distance.
template <class Test>
bool Nearest(int layerMask, RaycastHit& hit, Test test) {
  Collider* nearest = nullptr;
  for (Collider* collider : Collider::ActiveColliders()) {
    if (collider->IsTrigger() || !Physics::InLayerMask(*collider, layerMask)) continue;
    RaycastHit found;
    // The caller's hit.distance is read only once a collider has been found, so its old contents
    // do not matter. On equal distances the earlier collider stays, and with no match the hit is
    // left untouched.
    if (!test(*collider, found) || (nearest && found.distance >= hit.distance)) continue;
    nearest = collider;
    hit = found;
  }
  if (nearest) hit.collider = Shared(*nearest);
  return nearest != nullptr;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return false;
  hit = std::move(hits.front());
  return true;
}

// Solids through Bullet's ray test, flat shapes by their own; nearest first, and of equally near
// hits the collider that became active first.
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  // Written as a negation so that NaN, which fails every comparison, is turned away too.
  if (!(maxDistance >= 0)) return hits;
  for (RaycastHit& hit : PhysicsWorld::RaycastSolids(ray, maxDistance)) {
    if (InLayerMask(*hit.collider, layerMask)) hits.push_back(std::move(hit));
  }
  for (Collider* collider : Collider::ActiveColliders()) {
    RaycastHit found;
    if (collider->IsSolid() || !InLayerMask(*collider, layerMask) ||
        !collider->IntersectRay(ray, maxDistance, found)) {
      continue;
    }
    found.collider = Shared(*collider);
    hits.push_back(std::move(found));
  }
  const std::span<Collider* const> order = Collider::ActiveColliders();
  auto rank = [&order](const RaycastHit& hit) {
    return std::find(order.begin(), order.end(), hit.collider.get()) - order.begin();
  };
  // std::sort does not keep the order of equal elements, so ties are settled by place in the
  // active list. The linear search in rank runs only for such ties.
  std::sort(hits.begin(), hits.end(), [&](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return rank(a) < rank(b);
  });
  return hits;
}

bool Physics::OverlapPoint(const glm::vec3& point, RaycastHit& hit, int layerMask) {
  return Nearest(layerMask, hit, [&](const Collider& collider, RaycastHit& found) {
    return collider.OverlapPoint(point, found);
  });
}

bool Physics::InLayerMask(const Collider& collider, int layerMask) {
  const SceneObject* object = collider.GetSceneObject();
  if (!object) return false;
  const int layer = object->GetLayer();
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
  // match no mask.
  if (layer < 0 || layer > 31) return false;
  // Mask 5 has bits 0 and 2 set: layer 2 gives 5 >> 2 = 1 and matches, layer 1 gives 2, whose
  // lowest bit is 0, and does not.
  return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

}  // namespace Engine
