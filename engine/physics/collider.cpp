/*
 * Keeps the list of active colliders and tells the physics world when a solid one comes, goes or
 * changes. Colliders join at the end, so one that is enabled again moves to the back of the order.
 */
#include "engine/physics/collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>
#include <vector>

#include "engine/assets/field_registry.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Engine::Collider, "Engine.Collider", Engine, .Base<Engine::Component>())

namespace Engine {

namespace {

std::vector<Collider*>& LiveColliders() {
  static std::vector<Collider*> sColliders;
  return sColliders;
}

}  // namespace

// The span views the live list itself: enabling or disabling a collider while walking it can
// invalidate the walk.
std::span<Collider* const> Collider::ActiveColliders() {
  return LiveColliders();
}

std::unique_ptr<btCollisionShape> Collider::CreateShape(const glm::vec3&, glm::vec3&) const {
  return nullptr;
}

void Collider::OnEnable() {
  LiveColliders().push_back(this);
  if (IsSolid()) PhysicsWorld::Refresh(*GetSceneObject());
}

void Collider::ShapeChanged() {
  if (IsActiveAndEnabled() && IsSolid()) PhysicsWorld::Refresh(*GetSceneObject());
}

// On an inactive collider only the mark changes; OnEnable refreshes the physics world later.
void Collider::SetIsTrigger(bool trigger) {
  if (mIsTrigger == trigger) return;
  mIsTrigger = trigger;
  ShapeChanged();
}

void Collider::Fields(RecordFields<Collider>& fields) {
  fields.Field("isTrigger", &Collider::mIsTrigger);
}

void Collider::OnDisable() {
  std::erase(LiveColliders(), this);
  if (IsSolid()) PhysicsWorld::Refresh(*GetSceneObject());
}

}  // namespace Engine
