/*
 * Holds which sprite an image shows and how much of it is filled, on top of what Graphic keeps.
 * The fill amount is checked as it is set, while the native size is written to the RectTransform
 * that Graphic finds on the object.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_registry.h"
#include "engine/assets/sprite.h"
#include "engine/core/console.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(Engine::Image, "Engine.Image", Engine, .Base<Engine::Graphic>())
ENGINE_FIELDS(Engine::Image)

namespace Engine {

void Image::SetFillAmount(float amount) {
  // Tested before the clamp, which would let NaN through because its comparisons are all false.
  if (std::isnan(amount)) {
    Console::LogWarning("Image.SetFillAmount: the amount is not a number; kept " +
                        std::to_string(mFillAmount));
    return;
  }
  mFillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
  // The cast gives null both for no sprite and for an asset of another type.
  const auto* sprite = dynamic_cast<const Sprite*>(mSprite.get());
  const std::shared_ptr<RectTransform> rect = GetRectTransform();
  if (!sprite || !rect) return;
  // Stretched anchors would add the parent's size; the native size is the sprite's alone.
  rect->SetAnchorMax(rect->AnchorMin());
  // With both anchors equal the size delta is the whole size: a 64 by 32 sprite rectangle gives 64
  // by 32.
  rect->SetSizeDelta({sprite->GetRect().z, sprite->GetRect().w});
}

void Image::Fields(RecordFields<Image>& fields) {
  fields.Base<Graphic>()
      .Field("sprite", &Image::mSprite)
      .Field("type", &Image::mType)
      .Field("fillMethod", &Image::mFillMethod)
      .Field("fillOrigin", &Image::mFillOrigin)
      .Field("fillAmount", &Image::mFillAmount);
}

}  // namespace Engine
