/*
 * Holds an on/off state and passes its changes to a sprite, an animator and a listener. Start()
 * plays the resting animation and subscribes to the button; after that a click and a call from
 * code both run through SetIsOn(), which stores the state, refreshes the visuals and then
 * notifies.
 */
#include "game/ui/ui_switch.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/ui/ui_image.h"

ENGINE_REGISTER(Game::UISwitch, "Game.UISwitch", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::UISwitch)

namespace Game {

namespace {

using ClickCallback = Engine::Delegate<void()>;

}  // namespace

// Hashes of animator state names, which have to match the animator's own spelling, "idel"
// included.
const std::int32_t UISwitch::kIdel = Engine::Animator::StringToHash("idel");
const std::int32_t UISwitch::kOver = Engine::Animator::StringToHash("over");
const std::int32_t UISwitch::kOpen = Engine::Animator::StringToHash("open");
const std::int32_t UISwitch::kClose = Engine::Animator::StringToHash("close");

// The button, image and listener are left empty; Start() finds the copy's own button and image.
UISwitch::UISwitch(const UISwitch& other)
    : Engine::ComponentOf<UISwitch>(other), _animator(other._animator), isOn(other.isOn) {}

void UISwitch::Start() {
  if (!_animator) {
    Engine::Console::LogError("no find component (Animator)");
    // Returning here also skips the button subscription, so clicks do nothing.
    return;
  }
  PlayState(isOn ? kOver : kIdel);
  _image = GetSceneObject()->GetComponent<UIImage>();
  const auto button = GetSceneObject()->GetComponent<Engine::Button>();
  if (!button) {
    Engine::Console::LogError("no find component (Button)");
    return;
  }
  _button = button;
  button->OnClick().Add(ClickCallback::Bind(this, &UISwitch::OnClick));
}

void UISwitch::OnDestroy() {
  if (auto button = _button.lock()) button->OnClick().RemoveAll(ClickCallback::Bind(this, &UISwitch::OnClick));
}

void UISwitch::SetIsOn(bool on) {
  // Stored first, so Refresh() and a listener asking IsOn() both see the new state. Setting the
  // current value again still replays the animation and notifies.
  isOn = on;
  Refresh();
  if (OnValueChanged) OnValueChanged(isOn);
}

void UISwitch::OnClick() {
  SetIsOn(!isOn);
}

void UISwitch::Refresh() {
  // SetIsOn() may come before Start() has looked up the image.
  if (_image.expired() && GetSceneObject()) _image = GetSceneObject()->GetComponent<UIImage>();
  if (auto image = _image.lock()) {
    image->SetImage(std::string(kSpriteFolder) + (isOn ? "switch_open" : "switch_close"));
  }
  PlayState(isOn ? kOpen : kClose);
}

void UISwitch::PlayState(std::int32_t state) {
  if (_animator) _animator->Play(state, 0);
}

void UISwitch::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(_animator);
}

void UISwitch::Fields(Engine::RecordFields<UISwitch>& fields) {
  fields.Field("_animator", &UISwitch::_animator).Field("isOn", &UISwitch::isOn);
}

}  // namespace Game
