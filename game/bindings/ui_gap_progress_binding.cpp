/*
 * Binds the gap progress bar. Assigning Value calls SetValue without an easing argument, while the
 * SetValue method makes the script pass one.
 */
#include "game/bindings/binding_list.h"
#include "game/ui/ui_gap_progress.h"

namespace Game::Bindings {

void BindUIGapProgress(Bindings& bindings) {
  using Bar = UIGapProgress;
  bindings.Class<Bar>()
      .Property("Value", &Bar::Value, [](Bar& self, float value) { self.SetValue(value); })
      .Method("SetValue", [](Bar& self, float value, bool easing) { self.SetValue(value, easing); },
              {"v", "easing"});
}

}  // namespace Game::Bindings
