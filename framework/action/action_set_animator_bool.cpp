/*
 * Writes one bool to the target's animator in a single update, addressing the parameter by the
 * hash of its name.
 */
#include "framework/action/action_set_animator_bool.h"

#include "engine/assets/animator_name_hash.h"

ENGINE_REGISTER(Framework::ActionSetAnimatorBool, "Framework.ActionSetAnimatorBool", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionSetAnimatorBool::Args, "Framework.ActionSetAnimatorBool.Args",
                Framework, .Base<Framework::ActionArgsBase>())

namespace Framework {

void ActionSetAnimatorBool::Args::Clear() {
  ParamHashId = 0;
  Value = false;
}

void ActionSetAnimatorBool::Args::SetParamName(std::string_view name) {
  // The args keep only the hash, so the name cannot be read back from them.
  ParamHashId = Engine::AnimatorNameHash(name);
}

EActionStatus ActionSetAnimatorBool::OnUpdate() {
  // Succeeds without an agent too, so a sequence holding this action moves on.
  if (mAgent) mAgent->SetAnimatorBool(ArgsAs<Args>().ParamHashId, ArgsAs<Args>().Value);
  return EActionStatus::Success;
}

}  // namespace Framework
