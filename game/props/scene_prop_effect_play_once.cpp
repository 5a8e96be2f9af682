/*
 * Ties waking and tapping to one particle effect, which SetUp looks up once and Play then starts
 * without a new search.
 */
#include "game/props/scene_prop_effect_play_once.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Game::ScenePropEffectPlayOnce, "Game.ScenePropEffectPlayOnce", Game,
                .Base<Game::ScenePropAnimationBase>())
ENGINE_FIELDS(Game::ScenePropEffectPlayOnce)

namespace Game {

void ScenePropEffectPlayOnce::Fields(Engine::RecordFields<ScenePropEffectPlayOnce>& fields) {
  fields.Base<ScenePropAnimationBase>();
}

void ScenePropEffectPlayOnce::SetUp() {
  ScenePropAnimationBase::SetUp();
  _effect = GetSceneObject()->GetComponent<Engine::ParticleSystem>();
  // Sets either outcome, so an effect that starts by itself is stopped when AwakePlay is off.
  if (_effect) _effect->SetPlaying(AwakePlay);
}

void ScenePropEffectPlayOnce::Play() {
  if (_effect) _effect->Play();
}

}  // namespace Game
