/*
 * Exposes the red point's Id to scripts through a getter only.
 */
#include "game/bindings/binding_list.h"
#include "game/ui/ui_red_point.h"

namespace Game::Bindings {

void BindUIRedPoint(Bindings& bindings) {
  bindings.Class<UIRedPoint>().Property("Id", [](const UIRedPoint& self) { return self.Id; });
}

}  // namespace Game::Bindings
