#include "framework/action/action_delegate.h"

ENGINE_REGISTER(Framework::ActionDelegate, "Framework.ActionDelegate", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(Framework::ActionDelegate::Args, "Framework.ActionDelegate.Args", Framework,
                .Base<Framework::ActionArgsBase>())

namespace Framework {

void ActionDelegate::Args::Clear() {
  Delegate = nullptr;
  DelegateArgs = Engine::Value();
}

EActionStatus ActionDelegate::OnUpdate() {
  if (!ArgsAs<Args>().Delegate) return EActionStatus::Failure;
  return ArgsAs<Args>().Delegate(ArgsAs<Args>().DelegateArgs) ? EActionStatus::Success
                                                              : EActionStatus::Failure;
}

}  // namespace Framework
