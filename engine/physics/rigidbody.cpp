/*
 * Holds the settings of a dynamic body and passes them to Bullet while one is attached. The
 * physics world owns the Bullet body and hands it over through Attach; between attachments
 * velocity and impulses wait in the fields here. Changes of mass or kind rebuild the body through
 * Refresh, while velocity, forces and the gravity switch act on it directly.
 */
#include "engine/physics/rigidbody.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>
#include <string>

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Engine::Rigidbody, "Engine.Rigidbody", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::Rigidbody)

namespace Engine {

namespace {

btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

}  // namespace

// Takes the velocity through GetVelocity, because mVelocity can be out of date while a body is
// attached. The copy starts without a body or a pending impulse.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOf<Rigidbody>(other),
      mMass(other.mMass),
      mUseGravity(other.mUseGravity),
      mIsKinematic(other.mIsKinematic),
      mVelocity(other.GetVelocity()) {}

bool Rigidbody::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0.0f) {
    Console::LogWarning("Rigidbody.SetMass(" + std::to_string(mass) +
                        "): not a finite number above 0; kept the current mass");
    return false;
  }
  mVelocity = GetVelocity();
  mMass = mass;
  // Mass and inertia are fixed when the body is built, so a new mass needs a new body.
  Refresh();
  return true;
}

void Rigidbody::SetUseGravity(bool useGravity) {
  mUseGravity = useGravity;
  if (mBody) ApplyGravitySwitch();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // A kinematic body is not attached, so the velocity waits in mVelocity and returns when the
  // switch goes back.
  mVelocity = GetVelocity();
  mIsKinematic = kinematic;
  Refresh();
}

glm::vec3 Rigidbody::GetVelocity() const {
  if (!mBody) return mVelocity;
  const btVector3& velocity = mBody->getLinearVelocity();
  return {velocity.x(), velocity.y(), velocity.z()};
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  mVelocity = velocity;
  if (!mBody) return;
  mBody->setLinearVelocity(ToBullet(velocity));
  mBody->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  // Bullet divides by the mass, so these modes multiply by it first: a VelocityChange of 3 at mass
  // 2 becomes an impulse of 6 and adds 3 to the velocity.
  const bool byMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  const glm::vec3 applied = byMass ? force * mMass : force;
  const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (!mBody) {
    // Kept for when the body is live; a continuous force on a body that is not simulated
    // has no step to act over.
    if (atOnce) mPendingImpulse += applied;
    return;
  }
  if (atOnce) {
    mBody->applyCentralImpulse(ToBullet(applied));
  } else {
    mBody->applyCentralForce(ToBullet(applied));
  }
  mBody->activate(true);
}

void Rigidbody::Fields(RecordFields<Rigidbody>& fields) {
  fields.Field("mass", &Rigidbody::mMass)
      .Field("useGravity", &Rigidbody::mUseGravity)
      .Field("isKinematic", &Rigidbody::mIsKinematic)
      .Field("velocity", &Rigidbody::mVelocity);
}

void Rigidbody::Attach(btRigidBody* body) {
  if (!body && mBody) mVelocity = GetVelocity();
  mBody = body;
  if (!mBody) return;
  ApplyGravitySwitch();
  // Must come before the impulse, since it overwrites the velocity. A stored (0, 0, 1) with a
  // pending (4, 0, 0) at mass 2 gives (2, 0, 1).
  mBody->setLinearVelocity(ToBullet(mVelocity));
  if (mPendingImpulse != glm::vec3(0.0f)) mBody->applyCentralImpulse(ToBullet(mPendingImpulse));
  mPendingImpulse = glm::vec3(0.0f);
}

// Needs an attached body. The flag keeps the world from setting its own gravity on the body, and
// waking it lets a resting body react to the switch.
void Rigidbody::ApplyGravitySwitch() {
  if (mUseGravity) {
    mBody->setFlags(mBody->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    mBody->setGravity(ToBullet(PhysicsWorld::Gravity()));
  } else {
    mBody->setFlags(mBody->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    mBody->setGravity(btVector3(0, 0, 0));
  }
  mBody->activate(true);
}

void Rigidbody::Awake() {
  // Fields exposes mMass directly, past the check in SetMass, so the value is checked again here.
  if (!std::isfinite(mMass) || mMass <= 0.0f) {
    Console::LogWarning("Rigidbody on \"" + GetSceneObject()->GetName() +
                        "\": mass is not a finite number above 0; using 1");
    mMass = 1.0f;
  }
}

void Rigidbody::OnEnable() {
  Refresh();
}

void Rigidbody::OnDisable() {
  Refresh();
}

void Rigidbody::Refresh() {
  if (SceneObject* object = GetSceneObject()) PhysicsWorld::Refresh(*object);
}

}  // namespace Engine
