/*
 * Maps prop ids to script handlers in one shared table and links taps to it. Fire puts a step on a
 * touch callback that carries just the id, and Execute looks up the handler when the tap comes, so
 * replacing or removing a handler affects props already awake.
 */
#include "game/props/scene_prop_animation_manager.h"

#include "engine/scene/scene_object.h"
#include "framework/input/mobile_touch_callback.h"

ENGINE_REGISTER(Game::ScenePropAnimationManager, "Game.ScenePropAnimationManager", Game)

namespace Game {

std::map<std::int32_t, ScenePropAnimationManager::Handler>& ScenePropAnimationManager::Handlers() {
  // Built on first use, so it exists whenever a caller registers.
  static std::map<std::int32_t, Handler> s_mDict;
  return s_mDict;
}

void ScenePropAnimationManager::Register(std::int32_t id, Handler handler) {
  Handlers()[id] = std::move(handler);
}

void ScenePropAnimationManager::Remove(std::int32_t id) {
  Handlers().erase(id);
}

void ScenePropAnimationManager::Clear() {
  Handlers().clear();
}

void ScenePropAnimationManager::Fire(std::int32_t id,
                                     Framework::MobileTouchCallback& touchCallback) {
  if (id == 0) return;
  // The step is stored inside the callback it refers to; a strong pointer would make a cycle that
  // keeps the callback alive.
  const std::weak_ptr<Engine::Object> owner = touchCallback.shared_from_this();
  touchCallback.CallBack.Add([id, owner] {
    const auto callback = std::static_pointer_cast<Framework::MobileTouchCallback>(owner.lock());
    if (callback && !callback->IsDestroyed()) {
      Execute(id, std::static_pointer_cast<Engine::SceneObject>(
                      callback->GetSceneObject()->shared_from_this()));
    }
  });
}

void ScenePropAnimationManager::Execute(std::int32_t id,
                                        const std::shared_ptr<Engine::SceneObject>& sceneObject) {
  const auto found = Handlers().find(id);
  if (found == Handlers().end() || !found->second) return;
  const Handler handler = found->second;  // the handler may replace itself
  handler(sceneObject);
}

}  // namespace Game
