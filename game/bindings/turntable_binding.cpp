/*
 * Lets scripts turn the wheel, ask whether it is done and set TrunDone. The setter guards the
 * script's function under the property's name, while the getter returns the stored delegate
 * unchanged.
 */
#include "framework/host/script_callback.h"
#include "game/bindings/binding_list.h"
#include "game/props/turntable.h"

namespace Game::Bindings {

void BindTurntable(Bindings& bindings) {
  bindings.Class<Turntable>()
      .Method("Turn", &Turntable::Turn, {"angle"})
      .Property("IsDone", &Turntable::IsDone)
      .Property(
          "TrunDone", [](const Turntable& self) { return self.TrunDone; },
          [](Turntable& self, Engine::Delegate<void()> callback) {
            self.TrunDone = Framework::ScriptCallback::Guard(std::move(callback), "Turntable.TrunDone");
          });
}

}  // namespace Game::Bindings
