#include "game/bindings/binding_list.h"
#include "game/ui/progress_bar.h"

namespace Game::Bindings {

void BindProgressBar(Bindings& bindings) {
  bindings.Class<ProgressBar>()
      .Method("StartCountDown", &ProgressBar::StartCountDown, {"duration", "noUseTime"})
      .Property("Duration", &ProgressBar::Duration)
      .Property("mStartTick", [](const ProgressBar& self) { return self.mStartTick; });
}

}  // namespace Game::Bindings
