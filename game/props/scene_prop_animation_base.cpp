/*
 * Connects a prop's Play to the taps on its object for as long as the prop lives. SetUp binds and
 * adds it, then lets the manager add the script's step; TearDown removes it.
 */
#include "game/props/scene_prop_animation_base.h"

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/scene/scene_object.h"
#include "framework/input/mobile_touch_callback.h"
#include "game/props/scene_prop_animation_manager.h"

ENGINE_REGISTER(Game::ScenePropAnimationBase, "Game.ScenePropAnimationBase", Game,
                .Base<Engine::Component>())

namespace Game {

void ScenePropAnimationBase::Fields(Engine::RecordFields<ScenePropAnimationBase>& fields) {
  fields.Field("Id", &ScenePropAnimationBase::Id).Field("AwakePlay", &ScenePropAnimationBase::AwakePlay);
}

void ScenePropAnimationBase::SetUp() {
  mTouch = GetSceneObject()->GetComponent<Framework::MobileTouchCallback>();
  if (!mTouch) {
    Engine::Console::LogError("a scene prop on \"" + GetSceneObject()->GetName() +
                      "\" needs a MobileTouchCallback; taps will not reach it");
    // mTouch stays null, so TearDown has nothing to undo, while a subclass still carries on with
    // its own set-up.
    return;
  }
  // Kept in a member because TearDown needs the same delegate to find its entry.
  mPlay = Engine::Delegate<void()>::Bind(
      std::static_pointer_cast<ScenePropAnimationBase>(shared_from_this()),
      &ScenePropAnimationBase::Play);
  mTouch->CallBack.Add(mPlay);
  ScenePropAnimationManager::Fire(Id, *mTouch);
}

void ScenePropAnimationBase::TearDown() {
  if (mTouch) mTouch->CallBack.RemoveFirst(mPlay);
}

}  // namespace Game
