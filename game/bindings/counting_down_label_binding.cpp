#include "framework/host/script_callback.h"
#include "game/bindings/binding_list.h"
#include "game/ui/counting_down_label.h"

namespace Game::Bindings {

void BindCountingDownLabel(Bindings& bindings) {
  using Clock = CountingDownLabel;
  bindings.Class<Clock>()
      .Method("StartTimer",
              [](Clock& self, std::int64_t elapsedTicks, std::int64_t duration, bool countDown,
                 Engine::Delegate<void()> onComplete, Engine::Delegate<void()> onUpdate) {
                using Framework::ScriptCallback;
                self.StartTimer(elapsedTicks, duration, countDown,
                                ScriptCallback::Guard(std::move(onComplete), "CountingDownLabel.onComplete"),
                                ScriptCallback::Guard(std::move(onUpdate), "CountingDownLabel.onUpdate"));
              },
              {"elapsedTicks", "duration", "countDown", "onComplete", "onUpdate"})
      .Property("IsRunning", &Clock::IsRunning);
}

}  // namespace Game::Bindings
