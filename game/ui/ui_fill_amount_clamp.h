#pragma once
// Keeps the fill of the object's image within Min..Max.

#include <memory>

#include "engine/scene/component_of.h"

namespace Engine {
class Image;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

class UIFillAmountClamp : public Engine::ComponentOf<UIFillAmountClamp> {
  ENGINE_OBJECT(UIFillAmountClamp)

 public:
  float Min = 0;
  float Max = 1;

  UIFillAmountClamp() = default;
  UIFillAmountClamp(const UIFillAmountClamp& other)
      : Engine::ComponentOf<UIFillAmountClamp>(other), Min(other.Min), Max(other.Max) {}

  // 0 without an image.
  float FillMount() const;
  void SetFillMount(float amount);

  static void Fields(Engine::RecordFields<UIFillAmountClamp>& fields);

 private:
  Engine::Image* CachedImage() const;

  mutable std::weak_ptr<Engine::Image> mImage;
};

}  // namespace Game
