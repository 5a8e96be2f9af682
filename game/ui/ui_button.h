#pragma once
// A button that greys out: Enable(false) colours its image grey, Enable(true) gives back the
// colour the image had when the button was first used. The button's own interactivity is left
// as it is.

#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/multicast_delegate.h"
#include "engine/scene/component_of.h"

namespace Engine {
class Button;
}

namespace Game {

class UIButton : public Engine::ComponentOf<UIButton> {
  ENGINE_OBJECT(UIButton)

 public:
  static constexpr glm::vec4 sGray{0.5f, 0.5f, 0.5f, 1.0f};

  UIButton() = default;
  UIButton(const UIButton& other) : Engine::ComponentOf<UIButton>(other) {}

  // The object's button; the first use also notes its image's colour. Null without one.
  std::shared_ptr<Engine::Button> CacheButton();
  // The button's click event; throws std::logic_error without a button.
  Engine::MulticastDelegate<void()>& onClick();
  void Enable(bool enable);

 private:
  std::weak_ptr<Engine::Button> mCacheButton;
  glm::vec4 mCacheColor{1.0f};
  bool mCached = false;
};

}  // namespace Game
