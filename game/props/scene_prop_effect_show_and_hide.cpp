/*
 * Runs one particle effect as a two-way switch: SetUp finds it and gives it a starting state,
 * which each Play then reverses.
 */
#include "game/props/scene_prop_effect_show_and_hide.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Game::ScenePropEffectShowAndHide, "Game.ScenePropEffectShowAndHide", Game,
                .Base<Game::ScenePropAnimationBase>())
ENGINE_FIELDS(Game::ScenePropEffectShowAndHide)

namespace Game {

void ScenePropEffectShowAndHide::Fields(Engine::RecordFields<ScenePropEffectShowAndHide>& fields) {
  fields.Base<ScenePropAnimationBase>();
}

void ScenePropEffectShowAndHide::SetUp() {
  ScenePropAnimationBase::SetUp();
  _effect = GetSceneObject()->GetComponent<Engine::ParticleSystem>();
  if (_effect) _effect->SetPlaying(AwakePlay);
}

void ScenePropEffectShowAndHide::Play() {
  // The state is read from the effect and not from a flag kept here, so changes made elsewhere
  // count too.
  if (_effect) _effect->SetPlaying(!_effect->IsPlaying());
}

}  // namespace Game
