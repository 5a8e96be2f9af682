#pragma once
// A door that opens while characters pass: its object carries a trigger collider and an animator
// with an "open" flag. Each body that comes into the trigger raises the flag and is counted; when
// the last one has gone out the flag is cleared. Door also greets an entering character
// (Greet); Door2 does not. Without an animator the door only counts.

#include <cstdint>
#include <memory>

#include "engine/physics/trigger_listener.h"
#include "engine/scene/component.h"

namespace Engine {
class Animator;
}

namespace Game {

class DoorBase : public Engine::Component, public Engine::TriggerListener {
  ENGINE_OBJECT(DoorBase)

 public:
  static const std::int32_t sHashIdOpen;

  // Bodies inside the trigger now.
  int PeopleCount() const { return peopleCount; }

  void OnTriggerEnter(const Engine::TriggerContact& contact) override;
  void OnTriggerExit(const Engine::TriggerContact& contact) override;

 protected:
  DoorBase() = default;
  DoorBase(const DoorBase& other) : Component(other) {}

  void Awake() override;
  virtual void Greet(Engine::SceneObject& visitor) { (void)visitor; }

 private:
  // Reports of this object passing through other triggers are not about this door.
  bool IsOwnTrigger(const Engine::TriggerContact& contact) const;
  void SetOpen(bool open);

  std::shared_ptr<Engine::Animator> mAnimator;
  int peopleCount = 0;
};

}  // namespace Game
