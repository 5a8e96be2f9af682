/*
 * Stores the clip found at wake and rewinds it on each tap, even in mid-play. SetUp must run
 * before Play, which relies on the stored animator and clip.
 */
#include "game/props/scene_prop_animation_play_once.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Game::ScenePropAnimationPlayOnce, "Game.ScenePropAnimationPlayOnce", Game, .Base<Game::ScenePropAnimationBase>())
ENGINE_FIELDS(Game::ScenePropAnimationPlayOnce)

namespace Game {

void ScenePropAnimationPlayOnce::Fields(Engine::RecordFields<ScenePropAnimationPlayOnce>& fields) {
  fields.Base<ScenePropAnimationBase>();
}

void ScenePropAnimationPlayOnce::SetUp() {
  ScenePropAnimationBase::SetUp();
  _animator = GetSceneObject()->GetComponent<Engine::Animator>();
  if (!_animator) return;
  _clip = _animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
  // _clip stays 0 here, which makes later taps do nothing.
  if (_clip == 0) return;
  _animator->Play(_clip, 0, 0.0f);
  _animator->SetSpeed(AwakePlay ? 1.0f : 0.0f);
}

void ScenePropAnimationPlayOnce::Play() {
  if (!_animator || _clip == 0) return;
  _animator->Play(_clip, 0, 0.0f);
  // Needed after a paused wake, which left the speed at 0.
  _animator->SetSpeed(1.0f);
}

}  // namespace Game
