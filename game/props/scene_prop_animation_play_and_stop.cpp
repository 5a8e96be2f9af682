/*
 * Uses the animator's speed as the pause switch, so a tap resumes the clip where it stopped. SetUp
 * rewinds the clip once; Play leaves its position alone.
 */
#include "game/props/scene_prop_animation_play_and_stop.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Game::ScenePropAnimationPlayAndStop, "Game.ScenePropAnimationPlayAndStop", Game, .Base<Game::ScenePropAnimationBase>())
ENGINE_FIELDS(Game::ScenePropAnimationPlayAndStop)

namespace Game {

void ScenePropAnimationPlayAndStop::Fields(Engine::RecordFields<ScenePropAnimationPlayAndStop>& fields) {
  fields.Base<ScenePropAnimationBase>();
}

void ScenePropAnimationPlayAndStop::SetUp() {
  ScenePropAnimationBase::SetUp();
  _animator = GetSceneObject()->GetComponent<Engine::Animator>();
  if (!_animator) return;
  const std::int32_t clip = _animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
  // A hash of 0 is taken as no clip to restart, and the speed stays as it was.
  if (clip == 0) return;
  _animator->SetSpeed(AwakePlay ? 1.0f : 0.0f);
  _animator->Play(clip, 0, 0.0f);
}

void ScenePropAnimationPlayAndStop::Play() {
  // Any speed other than 0 counts as running and is set to 0.
  if (_animator) _animator->SetSpeed(_animator->GetSpeed() == 0.0f ? 1.0f : 0.0f);
}

}  // namespace Game
