#pragma once
// Small helpers for UI objects that may be missing: each does nothing for none.

#include <memory>

namespace Engine {
class Component;
class Image;
}  // namespace Engine

namespace Game {

class UIExtensions {
 public:
  UIExtensions() = delete;

  // White when interactable, grey (UIButton::sGray) otherwise.
  static void Interactable(const std::shared_ptr<Engine::Image>& image, bool interactable);
  // Shows or hides the component's object.
  static void SetActive(const std::shared_ptr<Engine::Component>& component, bool active);
};

}  // namespace Game
