/*
 * Keeps the list of active colliders that the Physics queries walk; OnEnable appends to it and
 * OnDisable removes.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <vector>

ENGINE_REGISTER(Engine::Collider, "Engine.Collider", Engine, .Base<Engine::Component>())

namespace Engine {

namespace {

std::vector<Collider*>& LiveColliders() {
  static std::vector<Collider*> sColliders;
  return sColliders;
}

}  // namespace

std::span<Collider* const> Collider::ActiveColliders() {
  // A view of the list itself, so colliders must not be enabled or disabled while it is being
  // walked.
  return LiveColliders();
}

void Collider::OnEnable() {
  LiveColliders().push_back(this);
}

void Collider::OnDisable() {
  std::erase(LiveColliders(), this);
}

}  // namespace Engine
