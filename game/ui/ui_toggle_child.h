/*
 * Declares a component that shares ownership of the object it switches but holds the toggle it
 * listens to weakly, so it does not keep that toggle alive.
 */
#pragma once
// Shows its Target exactly while the object's toggle is on.

#include <memory>

#include "engine/scene/component_of.h"

namespace Engine {
class SceneObject;
class Toggle;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

class UIToggleChild : public Engine::ComponentOf<UIToggleChild> {
  ENGINE_OBJECT(UIToggleChild)

 public:
  std::shared_ptr<Engine::SceneObject> Target;

  UIToggleChild() = default;
  // A copy takes Target alone; its mToggle stays empty until its own Awake.
  UIToggleChild(const UIToggleChild& other) : Engine::ComponentOf<UIToggleChild>(other), Target(other.Target) {}

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<UIToggleChild>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Follow(bool on);

  std::weak_ptr<Engine::Toggle> mToggle;
};

}  // namespace Game
