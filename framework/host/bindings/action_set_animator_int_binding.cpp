/*
 * Exposes ActionSetAnimatorInt and its Args to scripts, binding the hash and the value directly
 * and forwarding SetParamName to the Args method.
 */
#include "framework/action/action_set_animator_int.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Args = ActionSetAnimatorInt::Args;

void BindActionSetAnimatorInt(Bindings& bindings) {
  bindings.Class<ActionSetAnimatorInt>();
  bindings.Class<Args>()
      .Property("ParamHashId", &Args::ParamHashId)
      .Property("Value", &Args::Value)
      .Method("SetParamName", &Args::SetParamName, {"name"});
}

}  // namespace Framework::HostBindings
