#include "game/bindings/binding_list.h"
#include "game/ui/progress_bar1.h"

namespace Game::Bindings {

void BindProgressBar1(Bindings& bindings) {
  bindings.Class<ProgressBar1>()
      .Method("StartCountDown", &ProgressBar1::StartCountDown, {"reduce", "t"})
      .Method("ResetMaterial", &ProgressBar1::ResetMaterial)
      .Method("Disable", &ProgressBar1::Disable);
}

}  // namespace Game::Bindings
