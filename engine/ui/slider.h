#pragma once
// A control that holds a value between a minimum and a maximum, optionally whole numbers. Every
// change of the value (by a setter, a change of the limits or the pointer) keeps it within the
// limits and raises the value-changed event when the value is different afterwards.
//
// The fill rectangle spans the part of the track up to the value (its anchors along the
// direction; or, when the fill's object has a filled image, that image's fill amount) and the
// handle sits at the value. Pressing or dragging on the slider's own rectangle sets the value
// under the pointer.
//
// A copy made by Instantiate keeps the settings but starts with no listeners.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/multicast_delegate.h"
#include "engine/scene/component_of.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace Engine {

class RectTransform;
template <class T>
class RecordFields;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ComponentOf<Slider, Selectable>, public IDragHandler {
  ENGINE_OBJECT(Slider)

 public:
  Slider() = default;
  Slider(const Slider& other);

  float GetMinValue() const { return mMinValue; }
  void SetMinValue(float value);
  float GetMaxValue() const { return mMaxValue; }
  void SetMaxValue(float value);
  bool GetWholeNumbers() const { return mWholeNumbers; }
  void SetWholeNumbers(bool wholeNumbers);
  float GetValue() const { return mValue; }
  // A value that is not a number is refused (logged).
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range; 0 when the range is empty.
  float GetNormalizedValue() const;
  void SetNormalizedValue(float fraction);
  SliderDirection GetDirection() const { return mDirection; }
  void SetDirection(SliderDirection direction);

  MulticastDelegate<void(float)>& OnValueChanged() { return mOnValueChanged; }

  std::shared_ptr<RectTransform> GetFillRect() const { return mFillRect.lock(); }
  void SetFillRect(const std::shared_ptr<RectTransform>& fill);
  std::shared_ptr<RectTransform> GetHandleRect() const { return mHandleRect.lock(); }
  void SetHandleRect(const std::shared_ptr<RectTransform>& handle);

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void RemapReferences(const CloneMap& map) override;
  static void Fields(RecordFields<Slider>& fields);

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  // Re-applies the limits to the current value, raising the event when it changes.
  void Reclamp() { Set(mValue, true); }
  float Constrained(float value) const;
  void SetFromPointer(glm::vec2 screenPoint);
  void UpdateVisuals();
  int Axis() const;
  bool Reversed() const;

  float mMinValue = 0.0f;
  float mMaxValue = 1.0f;
  float mValue = 0.0f;
  bool mWholeNumbers = false;
  SliderDirection mDirection = SliderDirection::LeftToRight;
  std::weak_ptr<RectTransform> mFillRect;
  std::weak_ptr<RectTransform> mHandleRect;
  MulticastDelegate<void(float)> mOnValueChanged;
};

}  // namespace Engine
