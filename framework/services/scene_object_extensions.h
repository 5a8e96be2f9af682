#pragma once
// Helpers on scene objects.

#include "engine/core/type_builder.h"

namespace Engine {
class SceneObject;
}

namespace Framework {

class SceneObjectExtensions {
  ENGINE_TYPE(SceneObjectExtensions)

 public:
  SceneObjectExtensions() = delete;

  // Sets the render layer of `sceneObject` and, with `hierarchy`, of every descendant, depth
  // first in child order. Nothing happens for no object.
  static void SetLayer(Engine::SceneObject* sceneObject, int layer, bool hierarchy);
};

}  // namespace Framework
