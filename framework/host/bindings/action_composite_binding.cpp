/*
 * Lets scripts add, fetch, count and clear the sub-actions of an ActionComposite. The entries
 * forward directly to the native methods, with no index check added here.
 */
#include "framework/action/action_composite.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

void BindActionComposite(Bindings& bindings) {
  bindings.Class<ActionComposite>()
      .Method("AddSubAction", &ActionComposite::AddSubAction, {"act"})
      .Method("GetSubAction", &ActionComposite::GetSubAction, {"index"})
      .Method("ClearSubAction", &ActionComposite::ClearSubAction)
      .Property("SubActionCount", &ActionComposite::SubActionCount);
}

}  // namespace Framework::HostBindings
