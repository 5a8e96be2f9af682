/*
 * Offers scripts sorting and filtering of lists, each driven by a script function passed after the
 * items.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/host/script_list.h"

namespace Framework::HostBindings {

void BindScriptList(Bindings& bindings) {
  bindings.Class<ScriptList>()
      .StaticMethod("Sort", &ScriptList::Sort, {"items", "comparison(a, b)"})
      .StaticMethod("FindAll", &ScriptList::FindAll, {"items", "predicate(item)"});
}

}  // namespace Framework::HostBindings
