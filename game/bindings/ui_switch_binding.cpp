/*
 * Binds the switch's state and its change callback. IsOn goes through SetIsOn, so scripts take the
 * same path as C++ callers, and OnValueChanged is guarded under its own name.
 */
#include "framework/host/script_callback.h"
#include "game/bindings/binding_list.h"
#include "game/ui/ui_switch.h"

namespace Game::Bindings {

void BindUISwitch(Bindings& bindings) {
  bindings.Class<UISwitch>()
      .Property("IsOn", &UISwitch::IsOn, &UISwitch::SetIsOn)
      .Property(
          "OnValueChanged(isOn)", [](const UISwitch& self) { return self.OnValueChanged; },
          [](UISwitch& self, Engine::Delegate<void(bool)> callback) {
            self.OnValueChanged =
                Framework::ScriptCallback::Guard(std::move(callback), "UISwitch.OnValueChanged");
          });
}

}  // namespace Game::Bindings
