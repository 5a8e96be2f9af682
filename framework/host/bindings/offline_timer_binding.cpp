#include "framework/host/bindings/binding_list.h"
#include "framework/host/time_span.h"
#include "framework/services/offline_timer.h"

namespace Framework::HostBindings {

namespace {

TimeSpan OfflineDuration() {
  return TimeSpan(OfflineTimer::OfflineDuration().count());
}

}  // namespace

// The script subscribes to the two events and reads the duration when Online arrives.
void BindOfflineTimer(Bindings& bindings) {
  bindings.Class<OfflineTimer>()
      .StaticProperty("OfflineDuration", &OfflineDuration)
      .StaticProperty("Online", &OfflineTimer::Online);
  bindings.Class<OfflineTimer::Event::Offline>();
  bindings.Class<OfflineTimer::Event::Online>();
}

}  // namespace Framework::HostBindings
