#pragma once
// A scene: a named set of root objects, opened and closed by the SceneManager. Closing it
// destroys its objects; a held reference then reports IsLoaded() false and has no roots.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

class SceneManager;
class SceneObject;

class Scene final : public Object {
  ENGINE_OBJECT(Scene)

  class PassKey {
    PassKey() = default;
    friend class SceneManager;
  };

 public:
  Scene(PassKey, SceneManager& manager, std::string name);

  std::string ToString() const override { return mName; }

  const std::string& GetName() const { return mName; }
  bool IsLoaded() const { return mLoaded; }
  SceneManager& GetSceneManager() const { return *mManager; }

  // Roots in sibling order.
  const std::vector<std::shared_ptr<SceneObject>>& RootObjects() const { return mRoots; }

 private:
  friend class SceneManager;
  friend class SceneObject;
  friend class Transform;

  SceneManager* mManager;
  std::string mName;
  bool mLoaded = true;
  std::vector<std::shared_ptr<SceneObject>> mRoots;
};

}  // namespace Engine
