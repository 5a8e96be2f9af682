/*
 * Drives an animator from the toggle on the same object. Awake() must find the toggle first,
 * because the other lifecycle steps work through the weak pointer it stores and do nothing while
 * that is empty. OnEnable() plays the state for the current value, and later changes arrive
 * through OnToggleChanged().
 */
#include "game/ui/ui_toggle.h"

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"

ENGINE_REGISTER(Game::UIToggle, "Game.UIToggle", Game, .Base<Engine::Component>())

namespace Game {

namespace {

using ChangeCallback = Engine::Delegate<void(bool)>;

}  // namespace

void UIToggle::Awake() {
  const auto toggle = GetSceneObject()->GetComponent<Engine::Toggle>();
  _cacheToggle = toggle;
  if (toggle) toggle->OnValueChanged().Add(ChangeCallback::Bind(this, &UIToggle::OnToggleChanged));
}

void UIToggle::OnDestroy() {
  if (auto toggle = _cacheToggle.lock()) {
    // Built anew from the same object and method to match the delegate added in Awake().
    toggle->OnValueChanged().RemoveAll(ChangeCallback::Bind(this, &UIToggle::OnToggleChanged));
  }
}

void UIToggle::OnEnable() {
  if (auto toggle = _cacheToggle.lock()) Play(toggle->IsOn() ? ANIM_SELECTED : ANIM_NORMAL);
}

void UIToggle::OnDisable() {
  if (auto toggle = _cacheToggle.lock()) toggle->SetIsOn(false);
}

void UIToggle::OnToggleChanged(bool on) {
  const auto animator = ToggleAnimator();
  if (!animator) return;
  if (!on) {
    Play(ANIM_NORMAL);
    return;
  }
  // Read before Play() replaces it: switching on from "Normal" gives "Selected", while a further
  // switch on during "Selected" gives "Pressed".
  const Engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
  const bool held = current.IsName(Engine::Animator::StringToHash(ANIM_SELECTED)) ||
                    current.IsName(Engine::Animator::StringToHash(ANIM_PRESSED)) ||
                    current.IsName(Engine::Animator::StringToHash(ANIM_DISABLED));
  Play(held ? ANIM_PRESSED : ANIM_SELECTED);
}

void UIToggle::Play(const char* state) {
  if (auto animator = ToggleAnimator()) animator->Play(Engine::Animator::StringToHash(state), 0);
}

std::shared_ptr<Engine::Animator> UIToggle::ToggleAnimator() const {
  // Looked up on every call, so a replaced animator is picked up.
  return GetSceneObject() ? GetSceneObject()->GetComponent<Engine::Animator>() : nullptr;
}

}  // namespace Game
