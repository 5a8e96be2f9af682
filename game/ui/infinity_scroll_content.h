#pragma once
// Keeps a scroll view's content as long as the recycling grid inside it: along the grid's
// scroll direction it takes the grid's preferred size each time that changes; across it, it
// keeps its own. The grid is `mGroup`, or the first one among the object's children.

#include <memory>

#include "engine/scene/component_of.h"

namespace Engine {
template <class T>
class RecordFields;
}

namespace Game {

class InfinityScrollGroup;

class InfinityScrollContent : public Engine::ComponentOf<InfinityScrollContent> {
  ENGINE_OBJECT(InfinityScrollContent)

 public:
  InfinityScrollContent() = default;
  InfinityScrollContent(const InfinityScrollContent& other);

  std::shared_ptr<InfinityScrollGroup> Group() const { return mGroup.lock(); }
  void FitContent(float width, float height);

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<InfinityScrollContent>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::weak_ptr<InfinityScrollGroup> mGroup;
  std::weak_ptr<InfinityScrollGroup> mSubscribed;
};

}  // namespace Game
