/*
 * Exposes a time span to scripts as its Ticks and as totals in units from milliseconds to days; no
 * constructor or setter is registered here.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/host/time_span.h"

namespace Framework::HostBindings {

void BindTimeSpan(Bindings& bindings) {
  bindings.Class<TimeSpan>()
      .Property("Ticks", &TimeSpan::Ticks)
      .Property("TotalMilliseconds", &TimeSpan::TotalMilliseconds)
      .Property("TotalSeconds", &TimeSpan::TotalSeconds)
      .Property("TotalMinutes", &TimeSpan::TotalMinutes)
      .Property("TotalHours", &TimeSpan::TotalHours)
      .Property("TotalDays", &TimeSpan::TotalDays);
}

}  // namespace Framework::HostBindings
