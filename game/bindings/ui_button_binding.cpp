#include "game/bindings/binding_list.h"
#include "game/ui/ui_button.h"

namespace Game::Bindings {

void BindUIButton(Bindings& bindings) {
  bindings.Class<UIButton>().Method("Enable", &UIButton::Enable, {"enable"});
}

}  // namespace Game::Bindings
