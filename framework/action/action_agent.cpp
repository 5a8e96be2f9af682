#include "framework/action/action_agent.h"

#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Framework::ActionAgent, "Framework.ActionAgent", Framework,
                .Base<Engine::Component>()
                    .Implements<Framework::ITransformAgent>()
                    .Implements<Framework::IAnimatorAgent>())

namespace Framework {

ActionAgent::ActionAgent() : mActionManager(std::make_unique<ActionManager>()) {}

ActionAgent::ActionAgent(const ActionAgent& other)
    : ComponentOf<ActionAgent>(other), mActionManager(std::make_unique<ActionManager>()) {}

ActionAgent::~ActionAgent() = default;

ActionHandle ActionAgent::CreateAction(const Engine::TypeInfo& actionType, bool autoRelease,
                                       ActionHandle::Callback onComplete) {
  return mActionManager->CreateAction(actionType, shared_from_this(), autoRelease,
                                      std::move(onComplete));
}

glm::vec3 ActionAgent::Position() const {
  return mTransorm ? mTransorm->LocalPosition() : glm::vec3(0.0f);
}

void ActionAgent::SetPosition(const glm::vec3& position) {
  if (mTransorm) mTransorm->SetLocalPosition(position);
}

glm::quat ActionAgent::Rotation() const {
  return mTransorm ? mTransorm->LocalRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void ActionAgent::SetRotation(const glm::quat& rotation) {
  if (mTransorm) mTransorm->SetLocalRotation(rotation);
}

glm::vec3 ActionAgent::Scale() const {
  return mTransorm ? mTransorm->LocalScale() : glm::vec3(1.0f);
}

void ActionAgent::SetScale(const glm::vec3& scale) {
  if (mTransorm) mTransorm->SetLocalScale(scale);
}

glm::vec3 ActionAgent::Forward() const {
  return mTransorm ? mTransorm->Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
}

void ActionAgent::PlayAnimation(std::int32_t stateHash, float normalizedTransitionDuration,
                                std::int32_t layer, float normalizedTimeOffset,
                                float normalizedTransitionTime) {
  if (Engine::Animator* animator = LiveAnimator()) {
    animator->CrossFade(stateHash, normalizedTransitionDuration, layer, normalizedTimeOffset,
                        normalizedTransitionTime);
  }
}

Engine::AnimatorStateInfo ActionAgent::GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const {
  const Engine::Animator* animator = LiveAnimator();
  return animator ? animator->GetCurrentAnimatorStateInfo(layerIndex) : Engine::AnimatorStateInfo{};
}

Engine::AnimatorStateInfo ActionAgent::GetNextAnimatorStateInfo(std::int32_t layerIndex) const {
  const Engine::Animator* animator = LiveAnimator();
  return animator ? animator->GetNextAnimatorStateInfo(layerIndex) : Engine::AnimatorStateInfo{};
}

void ActionAgent::SetAnimatorBool(std::int32_t id, bool value) {
  if (Engine::Animator* animator = LiveAnimator()) animator->SetBool(id, value);
}

void ActionAgent::SetAnimatorInt(std::int32_t id, std::int32_t value) {
  if (Engine::Animator* animator = LiveAnimator()) animator->SetInteger(id, value);
}

void ActionAgent::SetAnimatorFloat(std::int32_t id, float value) {
  if (Engine::Animator* animator = LiveAnimator()) animator->SetFloat(id, value);
}

void ActionAgent::SetAnimatorSpeed(float speed) {
  if (Engine::Animator* animator = LiveAnimator()) animator->SetSpeed(speed);
}

float ActionAgent::GetAnimatorSpeed() const {
  const Engine::Animator* animator = LiveAnimator();
  return animator ? animator->GetSpeed() : 0.0f;
}

void ActionAgent::Awake() {
  mTransorm = GetTransform();
  mAnimator = GetSceneObject()->GetComponent<Engine::Animator>();
  mActionManager->Init();
}

void ActionAgent::OnEnable() {
  mActionManager->Enable(true);
}

void ActionAgent::OnDisable() {
  mActionManager->Enable(false);
}

// The manager is disabled by now and would never reach the late pass that carries out a
// requested tear-down, so it is torn down here; that also lets go of the actions, which hold
// this agent as their target.
void ActionAgent::OnDestroy() {
  mActionManager->DestroyImmediate();
  mTransorm = nullptr;
}

Engine::Animator* ActionAgent::LiveAnimator() const {
  auto animator = mAnimator.lock();
  return animator && !animator->IsDestroyed() ? animator.get() : nullptr;
}

}  // namespace Framework
