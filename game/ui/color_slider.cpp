/*
 * Listens to the slider on the same object between OnEnable and OnDisable and recolours its target
 * graphic on each reported value. Enabling only subscribes: the colour stays as it was until the
 * slider reports a change.
 */
#include "game/ui/color_slider.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

ENGINE_REGISTER(Game::ColorSlider, "Game.ColorSlider", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::ColorSlider)

namespace Game {

namespace {

using ValueCallback = Engine::Delegate<void(float)>;

}  // namespace

void ColorGap::Fields(Engine::RecordFields<ColorGap>& fields) {
  fields.Field("Value", &ColorGap::Value).Field("Color", &ColorGap::Color);
}

glm::vec4 ColorSlider::ColorFor(float value) const {
  for (const ColorGap& gap : Colors) {
    // The list has to be in ascending order, or a high threshold hides the lower ones after it.
    // With thresholds 0.3 and 0.7, 0.5 takes the second colour and 0.8 gets white.
    if (gap.Value >= value) return gap.Color;
  }
  return glm::vec4(1.0f);
}

void ColorSlider::OnEnable() {
  const auto slider = GetSceneObject()->GetComponent<Engine::Slider>();
  mSlider = slider;
  if (slider) slider->OnValueChanged().Add(ValueCallback::Bind(this, &ColorSlider::Recolor));
}

void ColorSlider::OnDisable() {
  if (auto slider = mSlider.lock()) {
    slider->OnValueChanged().RemoveAll(ValueCallback::Bind(this, &ColorSlider::Recolor));
  }
}

void ColorSlider::Recolor(float value) {
  const auto slider = mSlider.lock();
  if (!slider) return;
  if (auto target = slider->GetTargetGraphic()) target->SetColor(ColorFor(value));
}

void ColorSlider::Fields(Engine::RecordFields<ColorSlider>& fields) {
  fields.Field("Colors", &ColorSlider::Colors);
}

}  // namespace Game
