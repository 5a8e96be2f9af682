/*
 * Exposes ActionSetAnimatorBool and its Args to scripts, which can name the parameter through
 * ParamHashId or SetParamName and set the Value to apply.
 */
#include "framework/action/action_set_animator_bool.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Args = ActionSetAnimatorBool::Args;

void BindActionSetAnimatorBool(Bindings& bindings) {
  bindings.Class<ActionSetAnimatorBool>();
  bindings.Class<Args>()
      .Property("ParamHashId", &Args::ParamHashId)
      .Property("Value", &Args::Value)
      .Method("SetParamName", &Args::SetParamName, {"name"});
}

}  // namespace Framework::HostBindings
