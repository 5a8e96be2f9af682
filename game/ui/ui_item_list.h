#pragma once
// A list of scene objects set up in the editor, for the script to reach by index.

#include <memory>
#include <vector>

#include "engine/scene/component_of.h"

namespace Engine {
class SceneObject;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

class UIItemList : public Engine::ComponentOf<UIItemList> {
  ENGINE_OBJECT(UIItemList)

 public:
  std::vector<std::shared_ptr<Engine::SceneObject>> Items;

  UIItemList() = default;
  UIItemList(const UIItemList&) = default;

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<UIItemList>& fields);
};

}  // namespace Game
