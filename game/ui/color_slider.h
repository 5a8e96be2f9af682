#pragma once
// Colours the target graphic of the object's slider by its value: the colour of the first gap,
// in list order, whose threshold is at or above the value, or white past them all. Follows the
// slider while enabled.

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/scene/component_of.h"

namespace Engine {
class Slider;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

struct ColorGap {
  float Value = 0;
  glm::vec4 Color{1.0f};

  static void Fields(Engine::RecordFields<ColorGap>& fields);
};

class ColorSlider : public Engine::ComponentOf<ColorSlider> {
  ENGINE_OBJECT(ColorSlider)

 public:
  std::vector<ColorGap> Colors;

  ColorSlider() = default;
  ColorSlider(const ColorSlider& other) : Engine::ComponentOf<ColorSlider>(other), Colors(other.Colors) {}

  glm::vec4 ColorFor(float value) const;

  static void Fields(Engine::RecordFields<ColorSlider>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Recolor(float value);

  std::weak_ptr<Engine::Slider> mSlider;
};

}  // namespace Game
