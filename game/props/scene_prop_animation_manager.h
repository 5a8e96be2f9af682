#pragma once
// The script's handlers for tapped props, by prop id. A prop with an id other than 0 adds to its
// touch callback a step that runs the handler registered for its id at that moment, so handlers
// can be registered before or after the prop wakes. Main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/delegate.h"
#include "engine/core/type_builder.h"

namespace Engine {
class SceneObject;
}

namespace Framework {
class MobileTouchCallback;
}

namespace Game {

class ScenePropAnimationManager {
  ENGINE_TYPE(ScenePropAnimationManager)

 public:
  using Handler = Engine::Delegate<void(std::shared_ptr<Engine::SceneObject>)>;

  ScenePropAnimationManager() = delete;

  // Adds or replaces the handler of `id`.
  static void Register(std::int32_t id, Handler handler);
  static void Remove(std::int32_t id);
  static void Clear();
  // For a prop with an id other than 0: adds to its callback a step that calls Execute(id, the
  // callback's object).
  static void Fire(std::int32_t id, Framework::MobileTouchCallback& touchCallback);
  // Calls the handler of `id` with the object; nothing without one.
  static void Execute(std::int32_t id, const std::shared_ptr<Engine::SceneObject>& sceneObject);

 private:
  static std::map<std::int32_t, Handler>& Handlers();
};

}  // namespace Game
