#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_events.h"

namespace Framework::HostBindings {

void BindEventCenter(Bindings& bindings) {
  bindings.Class<ScriptEvents>()
      .StaticMethod("Subscribe", &ScriptEvents::Subscribe, {"type", "handler(e)"})
      .StaticMethod("Unsubscribe", &ScriptEvents::Unsubscribe, {"type", "handler(e)"})
      .StaticMethod("Fire", &ScriptEvents::Fire, {"e"});
}

}  // namespace Framework::HostBindings
