/*
 * Reads and writes the fill of an image on the same object, limiting a value on its way in to
 * Min..Max. FillMount() returns the image's own fill as it stands.
 */
#include "game/ui/ui_fill_amount_clamp.h"

#include <algorithm>

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

ENGINE_REGISTER(Game::UIFillAmountClamp, "Game.UIFillAmountClamp", Game, .Base<Engine::Component>())
ENGINE_FIELDS(Game::UIFillAmountClamp)

namespace Game {

Engine::Image* UIFillAmountClamp::CachedImage() const {
  // Looks again while nothing is held, so an image added later is still found.
  if (mImage.expired() && GetSceneObject()) mImage = GetSceneObject()->GetComponent<Engine::Image>();
  return mImage.lock().get();
}

float UIFillAmountClamp::FillMount() const {
  const Engine::Image* image = CachedImage();
  return image ? image->GetFillAmount() : 0.0f;
}

void UIFillAmountClamp::SetFillMount(float amount) {
  // With Min 0.2 and Max 0.8, 0.1 becomes 0.2 and 0.95 becomes 0.8; Max is applied last, so it
  // wins if Min is larger.
  if (Engine::Image* image = CachedImage()) image->SetFillAmount(std::min(Max, std::max(amount, Min)));
}

void UIFillAmountClamp::Fields(Engine::RecordFields<UIFillAmountClamp>& fields) {
  fields.Field("Min", &UIFillAmountClamp::Min).Field("Max", &UIFillAmountClamp::Max);
}

}  // namespace Game
