/*
 * Binds BaseEvent for the script as a class with no members listed.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/services/base_event.h"

namespace Framework::HostBindings {

void BindBaseEvent(Bindings& bindings) {
  bindings.Class<BaseEvent>();
}

}  // namespace Framework::HostBindings
