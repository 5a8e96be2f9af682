/*
 * Exposes the tick counter and the per-step deltas to scripts as static properties, all registered
 * without a setter.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/services/tick_manager.h"

namespace Framework::HostBindings {

void BindTickManager(Bindings& bindings) {
  bindings.Class<TickManager>()
      .StaticProperty("Tick", &TickManager::Tick)
      .StaticProperty("DeltaTime", &TickManager::DeltaTime)
      .StaticProperty("DeltaTick", &TickManager::DeltaTick);
}

}  // namespace Framework::HostBindings
