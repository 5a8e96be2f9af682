#pragma once
// Small helpers for UI objects that may be missing: each does nothing for none.

#include <memory>

namespace Engine {
class Component;
class Image;
}  // namespace Engine

#include "engine/core/type_builder.h"

namespace Game {

class UIExtensions {
  ENGINE_TYPE(UIExtensions)

 public:
  UIExtensions() = delete;

  // White when interactable, grey (UIButton::sGray) otherwise.
  static void Interactable(const std::shared_ptr<Engine::Image>& image, bool interactable);
  // Shows or hides the component's object.
  static void SetActive(const std::shared_ptr<Engine::Component>& component, bool active);
};

}  // namespace Game
