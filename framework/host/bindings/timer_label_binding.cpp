/*
 * Lets scripts run a timer on a label; StartTimer takes onComplete before onUpdate, and the latter
 * is documented as receiving the elapsed ticks.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/i18n/timer_label.h"

namespace Framework::HostBindings {

void BindTimerLabel(Bindings& bindings) {
  bindings.Class<TimerLabel>()
      .Method("StartTimer", &TimerLabel::StartTimer,
              {"elapsedTicks", "duration", "countDown", "onComplete", "onUpdate(elapsedTicks)"})
      .Method("Refresh", &TimerLabel::Refresh)
      .Property("IsRunning", &TimerLabel::IsRunning)
      .Property("Label", &TimerLabel::Label);
}

}  // namespace Framework::HostBindings
