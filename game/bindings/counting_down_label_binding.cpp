#include "game/bindings/binding_list.h"
#include "game/ui/counting_down_label.h"

namespace Game::Bindings {

void BindCountingDownLabel(Bindings& bindings) {
  using Clock = CountingDownLabel;
  bindings.Class<Clock>()
      .Method("StartTimer", &Clock::StartTimer,
              {"elapsedTicks", "duration", "countDown", "onComplete", "onUpdate"})
      .Property("IsRunning", &Clock::IsRunning);
}

}  // namespace Game::Bindings
