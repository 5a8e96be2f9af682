#pragma once
// A physics body that the Bullet world moves: its object falls with gravity (unless the switch
// is off), collides through the object's solid colliders and is pushed by forces and velocity.
// A kinematic body is moved only by its object's Transform and pushes others. Velocities and
// forces given while the body is not live are kept for when it is.

#include <glm/vec3.hpp>

#include "engine/physics/force_mode.h"
#include "engine/scene/component_of.h"

class btRigidBody;

namespace Engine {

template <class T>
class RecordFields;

class Rigidbody final : public ComponentOf<Rigidbody> {
  ENGINE_OBJECT(Rigidbody)

 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);

  float GetMass() const { return mMass; }
  // Refuses (false, logged) a mass that is not a finite number above 0.
  bool SetMass(float mass);
  bool GetUseGravity() const { return mUseGravity; }
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return mIsKinematic; }
  void SetIsKinematic(bool kinematic);

  glm::vec3 GetVelocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  static void Fields(RecordFields<Rigidbody>& fields);

  // For the physics world: the Bullet body while live, or null.
  void Attach(btRigidBody* body);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
  void ApplyGravitySwitch();

  float mMass = 1.0f;
  bool mUseGravity = true;
  bool mIsKinematic = false;
  glm::vec3 mVelocity{0.0f};  // while not live
  glm::vec3 mPendingImpulse{0.0f};
  btRigidBody* mBody = nullptr;
};

}  // namespace Engine
