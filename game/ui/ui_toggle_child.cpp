/*
 * Keeps one object's active state equal to the value of a toggle on the component's own object.
 * Waking subscribes to the toggle and applies its present value; later changes arrive through the
 * same handler, and destruction takes the subscription away.
 */
#include "game/ui/ui_toggle_child.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"

ENGINE_REGISTER(Game::UIToggleChild, "Game.UIToggleChild", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::UIToggleChild)

namespace Game {

namespace {

using ChangeCallback = Engine::Delegate<void(bool)>;

}  // namespace

void UIToggleChild::Awake() {
  const auto toggle = GetSceneObject()->GetComponent<Engine::Toggle>();
  if (!toggle) return;
  mToggle = toggle;
  toggle->OnValueChanged().Add(ChangeCallback::Bind(this, &UIToggleChild::Follow));
  // Applies the current value at once, without waiting for a first change.
  Follow(toggle->IsOn());
}

void UIToggleChild::OnDestroy() {
  // The toggle may already be gone; then nothing is left to unsubscribe from.
  if (auto toggle = mToggle.lock()) {
    toggle->OnValueChanged().RemoveAll(ChangeCallback::Bind(this, &UIToggleChild::Follow));
  }
}

void UIToggleChild::Follow(bool on) {
  if (Target) Target->SetActive(on);
}

void UIToggleChild::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(Target);
}

void UIToggleChild::Fields(Engine::RecordFields<UIToggleChild>& fields) {
  fields.Field("Target", &UIToggleChild::Target);
}

}  // namespace Game
