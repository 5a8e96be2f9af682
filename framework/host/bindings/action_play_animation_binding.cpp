/*
 * Exposes ActionPlayAnimation and its Args to scripts. The fields are bound without conversion or
 * range checks, and SetStateName forwards to the Args method, so a state can be given by hash or
 * by name.
 */
#include "framework/action/action_play_animation.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Args = ActionPlayAnimation::Args;

void BindActionPlayAnimation(Bindings& bindings) {
  bindings.Class<ActionPlayAnimation>();
  bindings.Class<Args>()
      .Property("StateHashId", &Args::StateHashId)
      .Property("NormalizedTransitionDuration", &Args::NormalizedTransitionDuration)
      .Property("Layer", &Args::Layer)
      .Property("NormalizedTimeOffset", &Args::NormalizedTimeOffset)
      .Property("NormalizedTransitionTime", &Args::NormalizedTransitionTime)
      .Property("WaitAnimationFinish", &Args::WaitAnimationFinish)
      .Method("SetStateName", &Args::SetStateName, {"name"});
}

}  // namespace Framework::HostBindings
