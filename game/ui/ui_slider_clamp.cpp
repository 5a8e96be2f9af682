/*
 * Listens to the slider's change event and writes the limited value back. Awake() subscribes and
 * also corrects the starting value, which may be out of range before a change is raised;
 * OnDestroy() undoes the subscription if the slider still exists.
 */
#include "game/ui/ui_slider_clamp.h"

#include <algorithm>

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"

ENGINE_REGISTER(Game::UISliderClamp, "Game.UISliderClamp", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::UISliderClamp)

namespace Game {

namespace {

using ValueCallback = Engine::Delegate<void(float)>;

}  // namespace

void UISliderClamp::Awake() {
  const auto slider = GetSceneObject()->GetComponent<Engine::Slider>();
  if (!slider) return;
  mSlider = slider;
  slider->OnValueChanged().Add(ValueCallback::Bind(this, &UISliderClamp::Clamp));
  Clamp(slider->GetValue());
}

void UISliderClamp::OnDestroy() {
  if (auto slider = mSlider.lock()) {
    // The event holds a delegate bound to this component, which must not outlast it; an equal one
    // is built from the same object and method to match it.
    slider->OnValueChanged().RemoveAll(ValueCallback::Bind(this, &UISliderClamp::Clamp));
  }
}

// Setting the clamped value raises the event once more, with a value that needs no change.
void UISliderClamp::Clamp(float value) {
  // With Min 0.2 and Max 0.8, 0.95 is written back as 0.8 and 0.5 stays 0.5.
  if (auto slider = mSlider.lock()) slider->SetValue(std::min(Max, std::max(value, Min)));
}

void UISliderClamp::Fields(Engine::RecordFields<UISliderClamp>& fields) {
  fields.Field("Min", &UISliderClamp::Min).Field("Max", &UISliderClamp::Max);
}

}  // namespace Game
