/*
 * Exposes the engine's Animator to scripts. Parameters and transitions are forwarded directly,
 * while lambdas fill in an optional layer or reduce the current state info to a single value, so
 * scripts need no state info type.
 */
#include <cstdint>
#include <optional>

#include "engine/anim/animator.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Engine::Animator;

void BindAnimator(Bindings& bindings) {
  bindings.Class<Animator>()
      .StaticMethod("StringToHash", &Animator::StringToHash, {"name"})
      .Method("CrossFade",
              [](Animator& self, std::int32_t stateHash, float normalizedTransitionDuration,
                 std::optional<std::int32_t> layer) {
                // An omitted layer is passed as -1, while an explicit 0 stays 0.
                return self.CrossFade(stateHash, normalizedTransitionDuration, layer.value_or(-1));
              },
              {"stateHash", "normalizedTransitionDuration", "layer"})
      .Method("Play",
              [](Animator& self, std::int32_t stateHash, std::optional<std::int32_t> layer) {
                // Uses the same fallback as CrossFade, so leaving out the layer means the same in
                // both calls.
                return self.Play(stateHash, layer.value_or(-1));
              },
              {"stateHash", "layer"})
      .Method("IsInState",
              [](const Animator& self, std::int32_t layer, std::int32_t stateHash) {
                // Compares the layer's current state by hash. The layer comes first here, whereas
                // CrossFade and Play take it last.
                return self.GetCurrentAnimatorStateInfo(layer).IsName(stateHash);
              },
              {"layer", "stateHash"})
      .Method("GetNormalizedTime",
              [](const Animator& self, std::int32_t layer) {
                // Each call takes a new state info, so the value is a snapshot and a script has to
                // ask again to follow progress.
                return self.GetCurrentAnimatorStateInfo(layer).normalizedTime;
              },
              {"layer"})
      .Method("IsInTransition", &Animator::IsInTransition, {"layer"})
      .Method("SetBool", &Animator::SetBool, {"id", "value"})
      .Method("SetInteger", &Animator::SetInteger, {"id", "value"})
      .Method("SetFloat", &Animator::SetFloat, {"id", "value"})
      .Method("SetTrigger", &Animator::SetTrigger, {"id"})
      .Method("GetBool", &Animator::GetBool, {"id"})
      .Method("GetInteger", &Animator::GetInteger, {"id"})
      .Method("GetFloat", &Animator::GetFloat, {"id"})
      .Property("speed", &Animator::GetSpeed, &Animator::SetSpeed);
}

}  // namespace Framework::HostBindings
