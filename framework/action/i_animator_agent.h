#pragma once
// An object with an animation state machine: cross-fades, state queries and parameters by the
// hash of their name (Engine::Animator::StringToHash).

#include <cstdint>

#include "engine/anim/animator_state_info.h"
#include "engine/core/type_builder.h"

namespace Framework {

class IAnimatorAgent {
  ENGINE_TYPE(IAnimatorAgent)

 public:
  virtual ~IAnimatorAgent() = default;

  virtual void PlayAnimation(std::int32_t stateHash, float normalizedTransitionDuration,
                             std::int32_t layer, float normalizedTimeOffset,
                             float normalizedTransitionTime) = 0;
  virtual Engine::AnimatorStateInfo GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const = 0;
  virtual Engine::AnimatorStateInfo GetNextAnimatorStateInfo(std::int32_t layerIndex) const = 0;
  virtual void SetAnimatorBool(std::int32_t id, bool value) = 0;
  virtual void SetAnimatorInt(std::int32_t id, std::int32_t value) = 0;
  virtual void SetAnimatorFloat(std::int32_t id, float value) = 0;
  virtual void SetAnimatorSpeed(float speed) = 0;
  virtual float GetAnimatorSpeed() const = 0;
};

}  // namespace Framework
