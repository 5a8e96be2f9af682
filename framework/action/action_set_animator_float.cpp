/*
 * Writes one float to the target's animator in a single update, with the parameter chosen by a
 * name hash held in the args.
 */
#include "framework/action/action_set_animator_float.h"

#include "engine/assets/animator_name_hash.h"

ENGINE_REGISTER(Framework::ActionSetAnimatorFloat, "Framework.ActionSetAnimatorFloat", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionSetAnimatorFloat::Args, "Framework.ActionSetAnimatorFloat.Args",
                Framework, .Base<Framework::ActionArgsBase>())

namespace Framework {

void ActionSetAnimatorFloat::Args::Clear() {
  ParamHashId = 0;
  Value = 0.0f;
}

void ActionSetAnimatorFloat::Args::SetParamName(std::string_view name) {
  // Shares its field with direct assignment, so whichever comes last wins.
  ParamHashId = Engine::AnimatorNameHash(name);
}

EActionStatus ActionSetAnimatorFloat::OnUpdate() {
  // Value is read here and not at the start, so it can still change until the first update.
  if (mAgent) mAgent->SetAnimatorFloat(ArgsAs<Args>().ParamHashId, ArgsAs<Args>().Value);
  return EActionStatus::Success;
}

}  // namespace Framework
