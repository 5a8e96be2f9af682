/*
 * Turns setter calls and pointer positions into one constrained value and shows it through a fill
 * and a handle. Value setters, limit setters and the pointer all end in Set, which constrains the
 * number, stops if nothing changed, then updates the visuals and raises the event last. The limits
 * may come in either order; a minimum above the maximum makes the range run backwards. Fill and
 * handle are held weakly, so a destroyed rectangle is skipped.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(Engine::Slider, "Engine.Slider", Engine,
                .Base<Engine::Selectable>().Implements<Engine::IDragHandler>())
ENGINE_FIELDS(Engine::Slider)

namespace Engine {

namespace {

// Infinities pass this test, and a later clamp brings them to a limit.
bool IsNumber(float value, const char* operation, float kept) {
  if (!std::isnan(value)) return true;
  Console::LogWarning(std::string("Slider.") + operation + ": the value is not a number; kept " +
                      std::to_string(kept));
  return false;
}

}  // namespace

// The fill and handle references still point at the original's rectangles until RemapReferences
// runs.
Slider::Slider(const Slider& other)
    : ComponentOf<Slider, Selectable>(other),
      IDragHandler(other),
      mMinValue(other.mMinValue),
      mMaxValue(other.mMaxValue),
      mValue(other.mValue),
      mWholeNumbers(other.mWholeNumbers),
      mDirection(other.mDirection),
      mFillRect(other.mFillRect),
      mHandleRect(other.mHandleRect) {}

void Slider::SetMinValue(float value) {
  if (!IsNumber(value, "SetMinValue", mMinValue) || value == mMinValue) return;
  mMinValue = value;
  Reclamp();
}

void Slider::SetMaxValue(float value) {
  if (!IsNumber(value, "SetMaxValue", mMaxValue) || value == mMaxValue) return;
  mMaxValue = value;
  Reclamp();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  if (wholeNumbers == mWholeNumbers) return;
  mWholeNumbers = wholeNumbers;
  Reclamp();
}

float Slider::GetNormalizedValue() const {
  // Equal limits would divide zero by zero below.
  if (mMinValue == mMaxValue) return 0.0f;
  // Backward limits work too, as both differences change sign: from 5 to 2, a value of 2 gives -3
  // / -3 = 1.
  return std::clamp((mValue - mMinValue) / (mMaxValue - mMinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(mMinValue + (mMaxValue - mMinValue) * fraction);
}

void Slider::SetDirection(SliderDirection direction) {
  mDirection = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(const std::shared_ptr<RectTransform>& fill) {
  mFillRect = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(const std::shared_ptr<RectTransform>& handle) {
  mHandleRect = handle;
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  // The base goes first, so the pressed state is already set when value listeners run.
  Selectable::OnPointerDown(eventData);
  SetFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
  SetFromPointer(eventData.position);
}

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(mFillRect);
  map.Remap(mHandleRect);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
  // NaN differs from everything, itself included, so without this check it would pass the
  // comparison below and be stored.
  if (!IsNumber(value, "SetValue", mValue)) return;
  const float constrained = Constrained(value);
  if (constrained == mValue) return;
  // The value and visuals are updated before the event, so a listener reads the new state, and one
  // that sets the same value again stops at the comparison above.
  mValue = constrained;
  UpdateVisuals();
  if (notify) mOnValueChanged.Invoke(mValue);
}

float Slider::Constrained(float value) const {
  // std::clamp needs its low bound not to exceed the high one, so the limits are sorted first.
  const float low = std::min(mMinValue, mMaxValue);
  const float high = std::max(mMinValue, mMaxValue);
  value = std::clamp(value, low, high);
  return mWholeNumbers ? std::round(value) : value;
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
  // Drags arrive here without passing the base's interactable check, so it is made here for both
  // presses and drags.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  const SceneObject* object = GetSceneObject();
  auto rect = object ? object->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  const Rect track = rect->ScreenRect();
  const int axis = Axis();
  const float length = track.Size()[axis];
  if (length <= 0) return;
  // On a track from 100 to 300, a pointer at 150 gives 0.25, and one at 400 is held at 1.
  float fraction = std::clamp((screenPoint[axis] - track.Min()[axis]) / length, 0.0f, 1.0f);
  if (Reversed()) fraction = 1.0f - fraction;
  SetNormalizedValue(fraction);
}

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float fraction = GetNormalizedValue();
  if (auto fill = GetFillRect()) {
    glm::vec2 low{0.0f};
    glm::vec2 high{1.0f};
    auto image = fill->GetSceneObject() ? fill->GetSceneObject()->GetComponent<Image>() : nullptr;
    if (image && image->GetImageType() == ImageType::Filled) {
      image->SetFillAmount(fraction);
    } else if (Reversed()) {
      // The fill grows from the far end: a fraction of 0.25 spans 0.75 to 1. A filled image
      // instead keeps its anchors at the full track, or the value would shrink it twice.
      low[axis] = 1.0f - fraction;
    } else {
      high[axis] = fraction;
    }
    fill->SetAnchorMin(low);
    fill->SetAnchorMax(high);
  }
  if (auto handle = GetHandleRect()) {
    // The handle's anchors across the track are read and written back unchanged; only those along
    // it follow the value.
    glm::vec2 low = handle->AnchorMin();
    glm::vec2 high = handle->AnchorMax();
    low[axis] = high[axis] = Reversed() ? 1.0f - fraction : fraction;
    handle->SetAnchorMin(low);
    handle->SetAnchorMax(high);
  }
}

int Slider::Axis() const {
  const bool horizontal =
      mDirection == SliderDirection::LeftToRight || mDirection == SliderDirection::RightToLeft;
  return horizontal ? 0 : 1;
}

bool Slider::Reversed() const {
  return mDirection == SliderDirection::RightToLeft || mDirection == SliderDirection::TopToBottom;
}

void Slider::Fields(RecordFields<Slider>& fields) {
  fields.Base<Selectable>()
      .Field("minValue", &Slider::mMinValue)
      .Field("maxValue", &Slider::mMaxValue)
      .Field("value", &Slider::mValue)
      .Field("wholeNumbers", &Slider::mWholeNumbers)
      .Field("direction", &Slider::mDirection)
      .Field("fillRect", &Slider::mFillRect)
      .Field("handleRect", &Slider::mHandleRect);
}

}  // namespace Engine
