#pragma once
// Gives a scene object its own action manager and shows the object to its actions: its local
// position, rotation and scale and its world forward (ITransformAgent), and its animator
// (IAnimatorAgent; without an Engine::Animator on the object the animator calls do nothing,
// the speed reads 0 and the state queries answer all zero).
//
// The manager is enabled and disabled with the component, so a disabled object's actions are
// frozen; destroying the component tears the manager down with every action it holds.
//
//   auto agent = farmer->AddComponent<ActionAgent>();
//   ActionHandle walk = agent->CreateAction(ActionMoveToPos::StaticType(), true, onArrived);
//   walk.GetArgs<ActionMoveToPos::Args>()->DstPos = field;
//   walk.Start();

#include <memory>

#include "engine/anim/animator.h"
#include "engine/scene/component_of.h"
#include "engine/scene/transform.h"
#include "framework/action/action_handle.h"
#include "framework/action/action_manager.h"
#include "framework/action/i_animator_agent.h"
#include "framework/action/i_transform_agent.h"

namespace Framework {

class ActionAgent final : public Engine::ComponentOf<ActionAgent>,
                          public ITransformAgent,
                          public IAnimatorAgent {
  ENGINE_OBJECT(ActionAgent)

 public:
  ActionAgent();
  // A copy has a manager of its own, without actions.
  ActionAgent(const ActionAgent& other);
  ~ActionAgent() override;

  // An action on this agent, from its own manager.
  ActionHandle CreateAction(const Engine::TypeInfo& actionType, bool autoRelease,
                            ActionHandle::Callback onComplete = nullptr);
  ActionManager& GetActionManager() { return *mActionManager; }

  glm::vec3 Position() const override;
  void SetPosition(const glm::vec3& position) override;
  glm::quat Rotation() const override;
  void SetRotation(const glm::quat& rotation) override;
  glm::vec3 Scale() const override;
  void SetScale(const glm::vec3& scale) override;
  glm::vec3 Forward() const override;

  void PlayAnimation(std::int32_t stateHash, float normalizedTransitionDuration, std::int32_t layer,
                     float normalizedTimeOffset, float normalizedTransitionTime) override;
  Engine::AnimatorStateInfo GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const override;
  Engine::AnimatorStateInfo GetNextAnimatorStateInfo(std::int32_t layerIndex) const override;
  void SetAnimatorBool(std::int32_t id, bool value) override;
  void SetAnimatorInt(std::int32_t id, std::int32_t value) override;
  void SetAnimatorFloat(std::int32_t id, float value) override;
  void SetAnimatorSpeed(float speed) override;
  float GetAnimatorSpeed() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The animator while it is alive, or null.
  Engine::Animator* LiveAnimator() const;

  Engine::Transform* mTransorm = nullptr;
  std::weak_ptr<Engine::Animator> mAnimator;
  std::unique_ptr<ActionManager> mActionManager;
};

}  // namespace Framework
