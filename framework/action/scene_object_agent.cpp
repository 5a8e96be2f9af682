/*
 * Forwards transform and animator calls to two objects looked up in Awake. The transform is a raw
 * pointer that OnDestroy nulls; the animator is a weak pointer that LiveAnimator checks again on
 * each call. While there is no transform, the setters do nothing and the getters answer an
 * identity transform. Only Awake looks for the animator here, so one added to the object later is
 * not picked up.
 */
#include "framework/action/scene_object_agent.h"

#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Framework::SceneObjectAgent, "Framework.SceneObjectAgent", Framework,
                .Base<Engine::Component>()
                    .Implements<Framework::ITransformAgent>()
                    .Implements<Framework::IAnimatorAgent>())

namespace Framework {

glm::vec3 SceneObjectAgent::Position() const {
  return mTransorm ? mTransorm->LocalPosition() : glm::vec3(0.0f);
}

void SceneObjectAgent::SetPosition(const glm::vec3& position) {
  if (mTransorm) mTransorm->SetLocalPosition(position);
}

glm::quat SceneObjectAgent::Rotation() const {
  // glm::quat takes w first, so this is the identity rotation and not a half turn about x.
  return mTransorm ? mTransorm->LocalRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void SceneObjectAgent::SetRotation(const glm::quat& rotation) {
  if (mTransorm) mTransorm->SetLocalRotation(rotation);
}

glm::vec3 SceneObjectAgent::Scale() const {
  return mTransorm ? mTransorm->LocalScale() : glm::vec3(1.0f);
}

void SceneObjectAgent::SetScale(const glm::vec3& scale) {
  if (mTransorm) mTransorm->SetLocalScale(scale);
}

glm::vec3 SceneObjectAgent::Forward() const {
  // An unrotated object faces +z, so this default agrees with the one in Rotation().
  return mTransorm ? mTransorm->Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
}

void SceneObjectAgent::PlayAnimation(std::int32_t stateHash, float normalizedTransitionDuration,
                                std::int32_t layer, float normalizedTimeOffset,
                                float normalizedTransitionTime) {
  // Without an animator the request is dropped, not kept for later.
  if (Engine::Animator* animator = LiveAnimator()) {
    animator->CrossFade(stateHash, normalizedTransitionDuration, layer, normalizedTimeOffset,
                        normalizedTransitionTime);
  }
}

Engine::AnimatorStateInfo SceneObjectAgent::GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const {
  const Engine::Animator* animator = LiveAnimator();
  return animator ? animator->GetCurrentAnimatorStateInfo(layerIndex) : Engine::AnimatorStateInfo{};
}

Engine::AnimatorStateInfo SceneObjectAgent::GetNextAnimatorStateInfo(std::int32_t layerIndex) const {
  const Engine::Animator* animator = LiveAnimator();
  return animator ? animator->GetNextAnimatorStateInfo(layerIndex) : Engine::AnimatorStateInfo{};
}

void SceneObjectAgent::SetAnimatorBool(std::int32_t id, bool value) {
  if (Engine::Animator* animator = LiveAnimator()) animator->SetBool(id, value);
}

void SceneObjectAgent::SetAnimatorInt(std::int32_t id, std::int32_t value) {
  if (Engine::Animator* animator = LiveAnimator()) animator->SetInteger(id, value);
}

void SceneObjectAgent::SetAnimatorFloat(std::int32_t id, float value) {
  if (Engine::Animator* animator = LiveAnimator()) animator->SetFloat(id, value);
}

void SceneObjectAgent::SetAnimatorSpeed(float speed) {
  if (Engine::Animator* animator = LiveAnimator()) animator->SetSpeed(speed);
}

float SceneObjectAgent::GetAnimatorSpeed() const {
  const Engine::Animator* animator = LiveAnimator();
  return animator ? animator->GetSpeed() : 0.0f;
}

void SceneObjectAgent::Awake() {
  mTransorm = GetTransform();
  mAnimator = GetSceneObject()->GetComponent<Engine::Animator>();
}

void SceneObjectAgent::OnDestroy() {
  // A raw pointer cannot tell that its target is gone, so it is cleared by hand; the weak pointer
  // needs no such step.
  mTransorm = nullptr;
}

// A destroyed component may still be held by some shared pointer, so a successful lock is not
// enough and IsDestroyed is asked too. The lock ends on return, so callers use the pointer at once
// and do not store it.
Engine::Animator* SceneObjectAgent::LiveAnimator() const {
  auto animator = mAnimator.lock();
  return animator && !animator->IsDestroyed() ? animator.get() : nullptr;
}

}  // namespace Framework
