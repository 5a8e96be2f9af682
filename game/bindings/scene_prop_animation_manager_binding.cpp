#include "engine/scene/scene_object.h"
#include "framework/host/script_callback.h"
#include "game/bindings/binding_list.h"
#include "game/props/scene_prop_animation_manager.h"

namespace Game::Bindings {

void BindScenePropAnimationManager(Bindings& bindings) {
  bindings.Class<ScenePropAnimationManager>()
      .StaticMethod("Register",
                    [](std::int32_t id, ScenePropAnimationManager::Handler handler) {
                      ScenePropAnimationManager::Register(
                          id, Framework::ScriptCallback::Guard(std::move(handler),
                                                               "ScenePropAnimationManager"));
                    },
                    {"id", "handler(sceneObject)"})
      .StaticMethod("Remove", &ScenePropAnimationManager::Remove, {"id"})
      .StaticMethod("Clear", &ScenePropAnimationManager::Clear);
}

}  // namespace Game::Bindings
