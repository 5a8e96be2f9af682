/*
 * Moves an animator through a list of state names with one cursor that waking and tapping share.
 * SetUp caches the animator and its current clip and uses up the first name; Play then takes the
 * name under the cursor, checks it against the controller and starts it.
 */
#include "game/props/scene_prop_animation_switch.h"

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Game::ScenePropAnimationSwitch, "Game.ScenePropAnimationSwitch", Game, .Base<Game::ScenePropAnimationBase>())
ENGINE_FIELDS(Game::ScenePropAnimationSwitch)

namespace Game {

void ScenePropAnimationSwitch::Fields(Engine::RecordFields<ScenePropAnimationSwitch>& fields) {
  fields.Base<ScenePropAnimationBase>().Field("AnimationNameList",
                                              &ScenePropAnimationSwitch::AnimationNameList);
}

void ScenePropAnimationSwitch::SetUp() {
  ScenePropAnimationBase::SetUp();
  _animator = GetSceneObject()->GetComponent<Engine::Animator>();
  if (!_animator) return;
  // Play falls back on this hash when the list is empty. A hash of 0 counts as no clip and leaves
  // the cursor at 0.
  _clip = _animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
  if (_clip == 0) return;
  if (AnimationNameList.empty()) {
    Engine::Console::LogWarning(
        Engine::Format("obr-- 对象：{0}，动画切换参数不存在！", GetSceneObject()->GetName()));
    return;
  }
  _animator->Play(Engine::Animator::StringToHash(AnimationNameList[_mIndex++]), 0, 0.0f);
  _animator->SetSpeed(AwakePlay ? 1.0f : 0.0f);
}

void ScenePropAnimationSwitch::Play() {
  if (!_animator) return;
  if (AnimationNameList.empty()) {
    if (_clip == 0) return;
    _animator->Play(_clip, 0, 0.0f);
    _animator->SetSpeed(1.0f);
    return;
  }
  // Wrapping before the read also covers a list that was shortened since the last call.
  if (_mIndex >= AnimationNameList.size()) _mIndex = 0;
  const std::string& name = AnimationNameList[_mIndex++];
  const std::int32_t hash = Engine::Animator::StringToHash(name);
  const auto& controller = _animator->GetController();
  // The cursor has already moved on, so a missing name uses up one Play and the next call tries
  // the name after it.
  if (!controller || controller->FindStateIndex(0, hash) < 0) {
    Engine::Console::LogError(Engine::Format("obr-- 目标对象：{0},动画不存在：{1}.",
                                             GetSceneObject()->GetName(), name));
    return;
  }
  _animator->Play(hash, 0);
  _animator->SetSpeed(1.0f);
}

}  // namespace Game
