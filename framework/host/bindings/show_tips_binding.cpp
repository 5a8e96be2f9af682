#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_events.h"
#include "framework/services/show_tips.h"

namespace Framework::HostBindings {

using ShowTips = Event::ShowTips;

// The script's own event: nothing in the framework raises it, so the script may.
void BindShowTips(Bindings& bindings) {
  ScriptEvents::AllowFire<ShowTips>();
  bindings.Class<ShowTips>()
      .StaticMethod("Create", &ShowTips::Create, {"stringId"})
      .StaticMethod("CreateWithFormat", &ShowTips::CreateWithFormat, {"stringId", "args"})
      .Property("StringId", &ShowTips::StringId)
      .Property("FormatArgs", &ShowTips::FormatArgs);
}

}  // namespace Framework::HostBindings
