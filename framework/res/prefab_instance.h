#pragma once
// One instance handed out by the template pool. The handle comes at once; its clone of the
// template is made, or its recycled clone reactivated, in a later frame, and then the callback
// given with the request runs.
//
//   auto hero = PrefabPool::CreateInstance("hero", [&] { hero->Transform()->SetParent(stage); });
//   ...
//   hero->Release();  // back to the pool; the next request for "hero" reuses it
//
// An instance is waiting (handed out, no ready clone yet), ready (clone live and active), idle
// (released, clone deactivated under its pool node's holder) or destroyed (clone gone; a later
// reuse makes a new one). Main thread only.

#include <memory>

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {
class ObjectTemplate;
}

namespace Framework {

class PrefabPoolNode;

class PrefabInstance final : public Engine::Object {
  ENGINE_OBJECT(PrefabInstance)

 public:
  using LoadCallback = Engine::Delegate<void()>;

  explicit PrefabInstance(std::weak_ptr<PrefabPoolNode> pool) : mPool(std::move(pool)) {}

  // The instance has a live clone.
  bool Valid() const;
  // The clone and its transform; null unless Valid.
  std::shared_ptr<Engine::SceneObject> GameObject() const;
  Engine::Transform* Transform() const;

  // Gives the instance back to its node; a second release does nothing.
  void Release();
  // Destroys the clone and forgets the callback; the handle stays usable.
  void Destroy();

 private:
  friend class PrefabPoolNode;

  // Makes the clone if there is none, gives it this instance's active state and, when active,
  // runs the stored callback. The callback stays stored until the instance is released.
  void Init(const Engine::ObjectTemplate& prefab);
  void RunCallback(const Engine::ObjectTemplate& prefab) const;
  void DestroyClone();

  const std::weak_ptr<PrefabPoolNode> mPool;
  std::shared_ptr<Engine::SceneObject> mGameObject;
  bool mActive = false;
  LoadCallback mOnLoadComplete;
};

}  // namespace Framework
