/*
 * Turns trigger reports into a count of bodies and sets the animator's flag from it, greeting each
 * visitor after it is counted.
 */
#include "game/props/door_base.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Game::DoorBase, "Game.DoorBase", Game, .Base<Engine::Component>())

namespace Game {

const std::int32_t DoorBase::sHashIdOpen = Engine::Animator::StringToHash("open");

void DoorBase::Awake() {
  mAnimator = GetSceneObject()->GetComponent<Engine::Animator>();
}

void DoorBase::OnTriggerEnter(const Engine::TriggerContact& contact) {
  if (!IsOwnTrigger(contact)) return;
  SetOpen(true);
  ++peopleCount;
  Greet(contact.visitor);
}

void DoorBase::OnTriggerExit(const Engine::TriggerContact& contact) {
  // An exit with nobody counted is dropped, so the count cannot fall below zero.
  if (!IsOwnTrigger(contact) || peopleCount == 0) return;
  // With two bodies inside, the first exit takes the count to 1 and the door stays open; the
  // second closes it.
  if (--peopleCount == 0) SetOpen(false);
}

bool DoorBase::IsOwnTrigger(const Engine::TriggerContact& contact) const {
  return contact.trigger.GetSceneObject() == GetSceneObject();
}

void DoorBase::SetOpen(bool open) {
  if (mAnimator) mAnimator->SetBool(sHashIdOpen, open);
}

}  // namespace Game
