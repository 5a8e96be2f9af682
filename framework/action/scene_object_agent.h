#pragma once
// A component that shows its scene object to actions: its local position, rotation and scale and
// its world forward (ITransformAgent), and its animator (IAnimatorAgent; without an
// Engine::Animator on the object the animator calls do nothing, the speed reads 0 and the state
// queries answer all zero). The agents that scripts put on characters derive from it:
//
//   class ActionAgent final : public Engine::ComponentOf<ActionAgent, SceneObjectAgent> { ... };

#include <memory>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "framework/action/i_animator_agent.h"
#include "framework/action/i_transform_agent.h"

namespace Framework {

class SceneObjectAgent : public Engine::Component, public ITransformAgent, public IAnimatorAgent {
  ENGINE_OBJECT(SceneObjectAgent)

 public:
  glm::vec3 Position() const override;
  void SetPosition(const glm::vec3& position) override;
  glm::quat Rotation() const override;
  void SetRotation(const glm::quat& rotation) override;
  glm::vec3 Scale() const override;
  void SetScale(const glm::vec3& scale) override;
  glm::vec3 Forward() const override;

  void PlayAnimation(std::int32_t stateHash, float normalizedTransitionDuration,
                     std::int32_t layer, float normalizedTimeOffset,
                     float normalizedTransitionTime) override;
  Engine::AnimatorStateInfo GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const override;
  Engine::AnimatorStateInfo GetNextAnimatorStateInfo(std::int32_t layerIndex) const override;
  void SetAnimatorBool(std::int32_t id, bool value) override;
  void SetAnimatorInt(std::int32_t id, std::int32_t value) override;
  void SetAnimatorFloat(std::int32_t id, float value) override;
  void SetAnimatorSpeed(float speed) override;
  float GetAnimatorSpeed() const override;

 protected:
  SceneObjectAgent() = default;
  // A copy finds its own transform and animator when it wakes.
  SceneObjectAgent(const SceneObjectAgent& other) : Engine::Component(other) {}

  // Takes the object's transform and animator.
  void Awake() override;
  void OnDestroy() override;

  // The animator while it is alive, or null.
  Engine::Animator* LiveAnimator() const;

  Engine::Transform* mTransorm = nullptr;
  std::weak_ptr<Engine::Animator> mAnimator;
};

}  // namespace Framework
