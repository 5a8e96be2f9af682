#include "game/bindings/binding_list.h"
#include "game/ui/ui_switch.h"

namespace Game::Bindings {

void BindUISwitch(Bindings& bindings) {
  bindings.Class<UISwitch>()
      .Property("IsOn", &UISwitch::IsOn, &UISwitch::SetIsOn)
      .Property(
          "OnValueChanged", [](const UISwitch&) { return nullptr; },
          [](UISwitch& self, Engine::Delegate<void(bool)> callback) {
            self.OnValueChanged = std::move(callback);
          });
}

}  // namespace Game::Bindings
