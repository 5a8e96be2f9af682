#pragma once
// Plays the states of a toggle's animator: "Selected" while on, "Normal" while off, and
// "Pressed" for a switch on while the animator is already in "Selected", "Pressed" or
// "Disabled". Disabling it switches the toggle off.

#include <memory>

#include "engine/scene/component_of.h"

namespace Engine {
class Animator;
class Toggle;
}  // namespace Engine

namespace Game {

class UIToggle : public Engine::ComponentOf<UIToggle> {
  ENGINE_OBJECT(UIToggle)

 public:
  static constexpr const char* ANIM_NORMAL = "Normal";
  static constexpr const char* ANIM_SELECTED = "Selected";
  static constexpr const char* ANIM_PRESSED = "Pressed";
  static constexpr const char* ANIM_DISABLED = "Disabled";

  UIToggle() = default;
  UIToggle(const UIToggle& other) : Engine::ComponentOf<UIToggle>(other) {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnToggleChanged(bool on);
  void Play(const char* state);
  std::shared_ptr<Engine::Animator> ToggleAnimator() const;

  std::weak_ptr<Engine::Toggle> _cacheToggle;
};

}  // namespace Game
