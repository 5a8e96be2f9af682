#pragma once
// One segment of a segmented bar (UIGapProgress): a filled image whose fill is the segment's
// share of the bar's value.

#include <memory>

#include "engine/scene/component_of.h"

namespace Engine {
class Image;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

class UIGapProgressElement : public Engine::ComponentOf<UIGapProgressElement> {
  ENGINE_OBJECT(UIGapProgressElement)

 public:
  UIGapProgressElement() = default;
  UIGapProgressElement(const UIGapProgressElement& other);

  float Value() const { return mValue; }
  // The image clamps the fill to 0..1.
  void SetValue(float value);

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<UIGapProgressElement>& fields);

 protected:
  void Awake() override;

 private:
  float mValue = 0;
  std::shared_ptr<Engine::Image> mImage;
};

}  // namespace Game
