/*
 * Turns a requested displacement into a position the object can take, by sweeping a Bullet capsule
 * and sliding along whatever blocks it. Move works with sizes that the setters and Awake keep
 * usable, and leaves the sides it touched in mLastFlags, where IsGrounded finds them until the
 * next Move. Enabling, disabling and a new centre, radius or height go through Refresh to reach
 * the physics world; a new skin width does not.
 */
#include "engine/physics/character_controller.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::CharacterController, "Engine.CharacterController", Engine,
                .Base<Engine::Component>())
ENGINE_FIELDS(Engine::CharacterController)

namespace Engine {

namespace {

// Upper bound on sweeps in one Move; motion still left after the last one is dropped.
constexpr int kSlides = 4;
constexpr float kShortest = 1e-5f;
// Surfaces whose normal is this close to up (or down) count as ground (or ceiling).
constexpr float kFlat = 0.7f;

btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

// The nearest surface the sweep meets that faces against the motion, ignoring the mover.
class NearestAhead final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  NearestAhead(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestConvexResultCallback(from, to), mSelf(self), mMotion(to - from) {}

  // Bullet keeps the collision object in its proxy's m_clientObject, so this leaves out the
  // mover's own body, which the sweep starts inside.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != mSelf && ClosestConvexResultCallback::needsCollision(proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorld) override {
    btVector3 normal = result.m_hitNormalLocal;
    if (!normalInWorld) {
      normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
    }
    // The closest hit stays as it was, so a surface the capsule leaves or runs exactly along
    // cannot stop it.
    if (normal.dot(mMotion) >= 0) return 1;  // moving away from it
    return ClosestConvexResultCallback::addSingleResult(result, true);
  }

 private:
  const btCollisionObject* mSelf;
  btVector3 mMotion;
};

// NaN and infinity fail as well as 0 and negative numbers.
bool Positive(float value) {
  return std::isfinite(value) && value > 0.0f;
}

bool Refuse(const std::string& call) {
  Console::LogWarning("CharacterController." + call +
                      ": not a finite size above 0; kept the "
                      "current one");
  return false;
}

}  // namespace

// The flags are cleared before the early return, so a Move on a disabled controller also ends
// IsGrounded.
std::uint8_t CharacterController::Move(const glm::vec3& motion) {
  mLastFlags = None;
  Transform* transform = GetTransform();
  if (!transform || !IsActiveAndEnabled()) return mLastFlags;
  btCollisionWorld& world = PhysicsWorld::SyncedWorld();
  const btCollisionObject* self = PhysicsWorld::BodyOf(*GetSceneObject());
  const glm::vec3 scale = glm::abs(transform->LossyScale());
  const float radius = mRadius * std::max(scale.x, scale.z);
  // Bullet's capsule height leaves out the two round caps: at unit scale, radius 0.5 and height 2
  // give 2 - 2 * 0.5 = 1. Uneven scale can make the caps taller than the whole, hence the floor of
  // 0, which leaves a sphere.
  const btCapsuleShape capsule(radius, std::max(mHeight * scale.y - 2 * radius, 0.0f));
  // The signed scale is used here, unlike for the sizes, so the centre follows a mirrored object.
  // The object's rotation moves the centre but does not tilt the capsule.
  const glm::vec3 offset = transform->Rotation() * (mCenter * transform->LossyScale());
  const btQuaternion upright = btQuaternion::getIdentity();

  glm::vec3 position = transform->Position();
  glm::vec3 remaining = motion;
  // The length test also keeps the division by length below away from zero.
  for (int slide = 0; slide < kSlides && glm::length(remaining) > kShortest; ++slide) {
    const btVector3 from = ToBullet(position + offset);
    const btVector3 to = ToBullet(position + offset + remaining);
    NearestAhead sweep(from, to, self);
    world.convexSweepTest(&capsule, btTransform(upright, from), btTransform(upright, to), sweep);
    if (!sweep.hasHit()) {
      position += remaining;
      break;
    }
    const float length = glm::length(remaining);
    const glm::vec3 direction = remaining / length;
    // Motion (0.6, 0, 0.8) that meets a wall of normal (-1, 0, 0) at fraction 0.5 travels 0.5 -
    // 0.02 = 0.48. The other 0.52 is (0.312, 0, 0.416), and without its part into the wall (0, 0,
    // 0.416) is left for the next sweep. A surface nearer than the skin gives a travel of 0, never
    // a step back.
    const float travel = std::max(length * sweep.m_closestHitFraction - mSkinWidth, 0.0f);
    position += direction * travel;
    const glm::vec3 normal = glm::normalize(ToGlm(sweep.m_hitNormalWorld));
    // Flags add up over the slides, so a floor and then a wall give Below and Sides together.
    mLastFlags |= normal.y > kFlat ? Below : normal.y < -kFlat ? Above : Sides;
    remaining = (length - travel) * direction;
    remaining -= normal * glm::dot(remaining, normal);
  }
  transform->SetPosition(position);
  return mLastFlags;
}

void CharacterController::SetCenter(const glm::vec3& center) {
  mCenter = center;
  Refresh();
}

bool CharacterController::SetRadius(float radius) {
  if (!Positive(radius)) return Refuse("SetRadius(" + std::to_string(radius) + ")");
  mRadius = radius;
  // A larger radius pulls the height up with it: radius 1.5 turns a height of 2 into 3.
  mHeight = std::max(mHeight, 2 * radius);
  Refresh();
  return true;
}

bool CharacterController::SetHeight(float height) {
  if (!Positive(height)) return Refuse("SetHeight(" + std::to_string(height) + ")");
  // A height that is too small for the radius is raised rather than refused, and the call still
  // returns true.
  mHeight = std::max(height, 2 * mRadius);
  Refresh();
  return true;
}

bool CharacterController::SetSkinWidth(float width) {
  if (!Positive(width)) return Refuse("SetSkinWidth(" + std::to_string(width) + ")");
  mSkinWidth = width;
  return true;
}

void CharacterController::Fields(RecordFields<CharacterController>& fields) {
  fields.Field("center", &CharacterController::mCenter)
      .Field("radius", &CharacterController::mRadius)
      .Field("height", &CharacterController::mHeight)
      .Field("skinWidth", &CharacterController::mSkinWidth);
}

// Fields binds the members directly, past the setters' checks, so the sizes are checked again
// here. The height is fitted last because it needs a usable radius.
void CharacterController::Awake() {
  const CharacterController defaults;
  if (!Positive(mRadius)) mRadius = defaults.mRadius;
  if (!Positive(mHeight)) mHeight = defaults.mHeight;
  if (!Positive(mSkinWidth)) mSkinWidth = defaults.mSkinWidth;
  mHeight = std::max(mHeight, 2 * mRadius);
}

void CharacterController::OnEnable() {
  Refresh();
}

void CharacterController::OnDisable() {
  Refresh();
}

void CharacterController::Refresh() {
  if (SceneObject* object = GetSceneObject()) PhysicsWorld::Refresh(*object);
}

}  // namespace Engine
