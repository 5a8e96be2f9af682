#pragma once
// Drives a guest's vehicle in a straight line from its spawn point to a stopping line, where the
// script plays its animation; after the animation and a wait it drives back and is done. The
// speed is per frame, so it covers the same ground in the same frames at any frame rate.
//
// The phase callbacks are level-triggered: OnArrive (and OnWait once the animation is over) in
// every frame the vehicle stands at the line, OnLeave in every frame after it is back.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/delegate.h"
#include "engine/assets/record_fields.h"
#include "engine/scene/component_of.h"

namespace Game {

class PropagandaGuestVehicle final : public Engine::ComponentOf<PropagandaGuestVehicle> {
  ENGINE_OBJECT(PropagandaGuestVehicle)

 public:
  using Callback = Engine::Delegate<void()>;
  enum Direction : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

  PropagandaGuestVehicle() = default;
  PropagandaGuestVehicle(const PropagandaGuestVehicle& other);
  ~PropagandaGuestVehicle() override;

  // Places the vehicle at `_pos` + `_offset`, turned by rotationNeed, heading "up", "down",
  // "left" or "right" (any case; another word keeps the direction it had).
  bool Init(const glm::vec3& _pos, const glm::vec3& _offset, const std::string& _direction);
  // Plays the arrival animation; the animation phase ends after waitDuration either way.
  void PlayAnimation();

  // Set in the editor.
  glm::vec3 rotationNeed{0.0f};
  glm::vec3 offsetNeed{0.0f};
  std::int32_t waitDuration = 500;  // milliseconds
  float moveSpeed = 0.1f;           // world units per frame
  std::string aniName;
  Callback OnArrive, OnWait, OnLeave;

  std::int32_t direction = Up;
  bool arriveMoveComplete = false;
  bool waitComplete = false;
  bool leaveComplete = false;
  bool animationComplete = false;

  static void Fields(Engine::RecordFields<PropagandaGuestVehicle>& fields);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  glm::vec3 Heading() const;
  bool Reached(const glm::vec3& position, const glm::vec3& line, bool back) const;
  // A timer of waitDuration that sets `flag`; its id is kept in `slot` until it fires.
  void StartPhaseTimer(std::uint32_t PropagandaGuestVehicle::*slot,
                       bool PropagandaGuestVehicle::*flag);
  void ReleaseTimers();

  glm::vec3 bornPoint{0.0f};
  glm::vec3 offset{0.0f};
  std::int32_t aniCode = 0;
  std::uint32_t mWaitTimer = 0;
  std::uint32_t mAnimationTimer = 0;
};

}  // namespace Game
