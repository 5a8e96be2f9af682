#pragma once
// Moves its object by displacements that collide and slide: Move sweeps an upright capsule
// (centre, radius and height in the object's space, at the object's world position) through the
// Bullet world, stops it a skin's width short of what it meets and lets the rest of the motion
// slide along that surface, a few times over. Other bodies collide with the capsule as with a
// kinematic body. No gravity is applied: the caller's displacement is the motion.

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/scene/component_of.h"

namespace Engine {

template <class T>
class RecordFields;

class CharacterController final : public ComponentOf<CharacterController> {
  ENGINE_OBJECT(CharacterController)

 public:
  // Which sides of the capsule touched something during the last Move.
  enum CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

  CharacterController() = default;
  CharacterController(const CharacterController&) = default;

  // Moves the object; the returned flags say where it touched.
  std::uint8_t Move(const glm::vec3& motion);
  bool IsGrounded() const { return (mLastFlags & Below) != 0; }

  const glm::vec3& GetCenter() const { return mCenter; }
  void SetCenter(const glm::vec3& center);
  float GetRadius() const { return mRadius; }
  float GetHeight() const { return mHeight; }
  // Refuse (false, logged) sizes that are not finite numbers above 0; the height is at least
  // twice the radius.
  bool SetRadius(float radius);
  bool SetHeight(float height);
  float GetSkinWidth() const { return mSkinWidth; }
  bool SetSkinWidth(float width);

  static void Fields(RecordFields<CharacterController>& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  glm::vec3 mCenter{0.0f, 1.0f, 0.0f};
  float mRadius = 0.5f;
  float mHeight = 2.0f;
  float mSkinWidth = 0.02f;
  std::uint8_t mLastFlags = None;
};

}  // namespace Engine
