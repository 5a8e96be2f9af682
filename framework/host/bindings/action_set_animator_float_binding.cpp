/*
 * Exposes ActionSetAnimatorFloat and its Args to scripts; the parameter is chosen by ParamHashId
 * or SetParamName, and Value is bound without a range check.
 */
#include "framework/action/action_set_animator_float.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Args = ActionSetAnimatorFloat::Args;

void BindActionSetAnimatorFloat(Bindings& bindings) {
  bindings.Class<ActionSetAnimatorFloat>();
  bindings.Class<Args>()
      .Property("ParamHashId", &Args::ParamHashId)
      .Property("Value", &Args::Value)
      .Method("SetParamName", &Args::SetParamName, {"name"});
}

}  // namespace Framework::HostBindings
