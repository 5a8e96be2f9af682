/*
 * Switches the mesh renderer on and off, leaving the object itself active. SetUp finds the
 * renderer and sets its first state; Play then inverts it.
 */
#include "game/props/scene_prop_animation_show_and_hide.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(Game::ScenePropAnimationShowAndHide, "Game.ScenePropAnimationShowAndHide", Game, .Base<Game::ScenePropAnimationBase>())
ENGINE_FIELDS(Game::ScenePropAnimationShowAndHide)

namespace Game {

void ScenePropAnimationShowAndHide::Fields(Engine::RecordFields<ScenePropAnimationShowAndHide>& fields) {
  fields.Base<ScenePropAnimationBase>();
}

void ScenePropAnimationShowAndHide::SetUp() {
  ScenePropAnimationBase::SetUp();
  _mesh = GetSceneObject()->GetComponent<Engine::MeshRenderer>();
  if (_mesh) _mesh->SetEnabled(AwakePlay);
}

void ScenePropAnimationShowAndHide::Play() {
  // Reads the renderer's current state, so a change made elsewhere is respected.
  if (_mesh) _mesh->SetEnabled(!_mesh->IsEnabled());
}

}  // namespace Game
