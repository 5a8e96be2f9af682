#pragma once
// Keeps the object's slider within Min..Max: when it wakes and after every change of its value.

#include <memory>

#include "engine/scene/component_of.h"

namespace Engine {
class Slider;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

class UISliderClamp : public Engine::ComponentOf<UISliderClamp> {
  ENGINE_OBJECT(UISliderClamp)

 public:
  float Min = 0;
  float Max = 1;

  UISliderClamp() = default;
  UISliderClamp(const UISliderClamp& other)
      : Engine::ComponentOf<UISliderClamp>(other), Min(other.Min), Max(other.Max) {}

  static void Fields(Engine::RecordFields<UISliderClamp>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Clamp(float value);

  std::weak_ptr<Engine::Slider> mSlider;
};

}  // namespace Game
