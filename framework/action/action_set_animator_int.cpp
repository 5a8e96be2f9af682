/*
 * Writes one integer to the target's animator in a single update and ends, with the parameter
 * identified by a hash.
 */
#include "framework/action/action_set_animator_int.h"

#include "engine/assets/animator_name_hash.h"

ENGINE_REGISTER(Framework::ActionSetAnimatorInt, "Framework.ActionSetAnimatorInt", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionSetAnimatorInt::Args, "Framework.ActionSetAnimatorInt.Args",
                Framework, .Base<Framework::ActionArgsBase>())

namespace Framework {

// Restores the values the field initialisers give, so cleared args match new ones.
void ActionSetAnimatorInt::Args::Clear() {
  ParamHashId = 0;
  Value = 0;
}

void ActionSetAnimatorInt::Args::SetParamName(std::string_view name) {
  ParamHashId = Engine::AnimatorNameHash(name);
}

EActionStatus ActionSetAnimatorInt::OnUpdate() {
  // Both args are read at this moment; later changes have no effect until the action runs again.
  if (mAgent) mAgent->SetAnimatorInt(ArgsAs<Args>().ParamHashId, ArgsAs<Args>().Value);
  return EActionStatus::Success;
}

}  // namespace Framework
