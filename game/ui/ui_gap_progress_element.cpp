/*
 * Passes a segment's share of the bar to a filled image, either the one assigned through the
 * mImage field or, failing that, the one Awake() finds on the same object.
 */
#include "game/ui/ui_gap_progress_element.h"

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

ENGINE_REGISTER(Game::UIGapProgressElement, "Game.UIGapProgressElement", Game,
                .Base<Engine::Component>())
ENGINE_FIELDS(Game::UIGapProgressElement)

namespace Game {

UIGapProgressElement::UIGapProgressElement(const UIGapProgressElement& other)
    : Engine::ComponentOf<UIGapProgressElement>(other), mValue(other.mValue), mImage(other.mImage) {}

void UIGapProgressElement::Awake() {
  if (!mImage) mImage = GetSceneObject()->GetComponent<Engine::Image>();
  if (!mImage || mImage->GetImageType() != Engine::ImageType::Filled) {
    Engine::Console::LogError("请设置图片ImageType为Filled");
  }
}

void UIGapProgressElement::SetValue(float value) {
  // Keeps the raw number, such as 2.4 for a segment the bar has already passed, so Value() can lie
  // outside 0..1.
  mValue = value;
  if (mImage) mImage->SetFillAmount(value);
}

void UIGapProgressElement::RemapReferences(const Engine::CloneMap& map) {
  // After copying, mImage still points at the source's image, so it goes through the clone map.
  map.Remap(mImage);
}

void UIGapProgressElement::Fields(Engine::RecordFields<UIGapProgressElement>& fields) {
  fields.Field("mImage", &UIGapProgressElement::mImage);
}

}  // namespace Game
