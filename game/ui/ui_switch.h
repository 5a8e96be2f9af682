#pragma once
// An on/off switch: a click flips it; each change shows the open or closed switch sprite, plays
// the animator's "open" or "close" state and notifies the new state once. It starts on "over"
// when on, "idel" when off. Without an animator or a button it logs why and stays inert.

#include <cstdint>
#include <memory>

#include "engine/core/delegate.h"
#include "engine/scene/component_of.h"

namespace Engine {
class Animator;
class Button;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

class UIImage;

class UISwitch : public Engine::ComponentOf<UISwitch> {
  ENGINE_OBJECT(UISwitch)

 public:
  static constexpr const char* kSpriteFolder = "ui_texture/common/";
  static const std::int32_t kIdel;
  static const std::int32_t kOver;
  static const std::int32_t kOpen;
  static const std::int32_t kClose;

  std::shared_ptr<Engine::Animator> _animator;
  Engine::Delegate<void(bool)> OnValueChanged;

  UISwitch() = default;
  // The copy has no listener.
  UISwitch(const UISwitch& other);

  bool IsOn() const { return isOn; }
  void SetIsOn(bool on);

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<UISwitch>& fields);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void OnClick();
  void PlayState(std::int32_t state);

  std::weak_ptr<Engine::Button> _button;
  std::weak_ptr<UIImage> _image;
  bool isOn = false;
};

}  // namespace Game
