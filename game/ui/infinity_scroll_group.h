#pragma once
// A grid of recycled item views inside a scroll view's content. It keeps only `displayCount`
// views, laid out in lines of `constraintCount` cells; when the list scrolls by whole lines it
// moves the views that left one end to the other and has them filled with the data of their new
// index. Fill callbacks get (index, view), or (index, component) per registered component type:
// each view's components are recorded once when it is made, so a fill searches nothing.
//
//   group->RegUpdateCallback<RankingsGameOne>(fill);
//   group->Init(40, 10000, rowTemplate);
//
// `Horizontal` fills a line from left to right and lines go down (the list scrolls vertically);
// `Vertical` fills a line from top to bottom and lines go right (it scrolls horizontally). Views
// are anchored at their top-left corner. The grid answers the layout pass as an element with
// the size its lines need.

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/multicast_delegate.h"
#include "engine/scene/component_of.h"
#include "engine/scene/routine.h"
#include "engine/ui/i_layout_controller.h"
#include "engine/ui/i_layout_element.h"
#include "game/ui/component_action.h"
#include "game/ui/rect_offset.h"

namespace Engine {
class RectTransform;
class ScrollRect;
class SceneObject;
template <class T>
class RecordFields;
}  // namespace Engine

namespace Game {

enum class Axis : std::int32_t { Horizontal = 0, Vertical = 1 };

class InfinityScrollGroup : public Engine::ComponentOf<InfinityScrollGroup>,
                            public Engine::ILayoutElement,
                            public Engine::ILayoutController {
  ENGINE_OBJECT(InfinityScrollGroup)

 public:
  using ViewCallback = Engine::Delegate<void(std::int32_t, std::shared_ptr<Engine::SceneObject>)>;
  using SizeCallback = Engine::Delegate<void(float, float)>;

  std::shared_ptr<Engine::SceneObject> copyItemChild;
  std::int32_t itemCount = 0;
  std::weak_ptr<Engine::ScrollRect> scrollRect;
  RectOffset padding;
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  Axis sortAxis = Axis::Horizontal;
  std::int32_t constraintCount = 1;
  float MinScrollLength = 0;
  Engine::MulticastDelegate<void(float, float)> onSizeChange;

  InfinityScrollGroup() = default;
  // Copies the settings; the copy has no views and no callbacks.
  InfinityScrollGroup(const InfinityScrollGroup& other);

  // Throws std::runtime_error when a view made from the template is not a UI rectangle.
  void Init(std::int32_t displayCount, std::int32_t itemCount,
            std::shared_ptr<Engine::SceneObject> copyItemChild);
  void SetDisplayCount(std::int32_t newCount);
  // `callUpdate` has no effect: visible views are not refilled.
  void SetItemCount(std::int32_t newCount, bool callUpdate = false);
  void RefreshAll();
  void ScrollToItem(std::int32_t itemIndex);

  void RegUpdateCallback(ViewCallback callback) { updateChildCallBack.Add(std::move(callback)); }
  void UnRegUpdateCallback(const ViewCallback& callback) {
    updateChildCallBack.RemoveLast(callback);
  }
  template <class T>
  void RegUpdateCallback(typename ChildComponentAction<T>::Callback callback) {
    ActionFor<T>().Add(std::move(callback));
  }
  // False when the callback was not registered for T.
  template <class T>
  bool UnRegUpdateCallback(const typename ChildComponentAction<T>::Callback& callback) {
    return ActionFor<T>().Remove(callback);
  }

  glm::ivec2 PositionToGrid(glm::vec2 position) const;
  std::int32_t PositionToRealIndex(glm::vec2 position) const;
  std::int32_t ContentPositionToRowIndex(glm::vec2 position) const;

  // The views in use, in display order, and the line the first one shows.
  const std::vector<std::shared_ptr<Engine::SceneObject>>& RectChildren() const {
    return rectChildren;
  }
  std::int32_t LastRowIndex() const { return lastRowIndex; }
  std::int32_t DisplayItemCount() const { return static_cast<std::int32_t>(rectChildren.size()); }
  std::int32_t ItemMaxRow() const;
  std::int32_t DisplayMaxRow() const;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return m_TotalMinSize.x; }
  float PreferredWidth() const override { return m_TotalPreferredSize.x; }
  float FlexibleWidth() const override { return m_TotalFlexibleSize.x; }
  float MinHeight() const override { return m_TotalMinSize.y; }
  float PreferredHeight() const override { return m_TotalPreferredSize.y; }
  float FlexibleHeight() const override { return m_TotalFlexibleSize.y; }
  int LayoutPriority() const override { return 0; }
  // The pass fixes the views' anchors, pivot and size.
  void SetLayoutHorizontal() override { UpdateLayout(); }
  void SetLayoutVertical() override {}

  void RemapReferences(const Engine::CloneMap& map) override;
  static void Fields(Engine::RecordFields<InfinityScrollGroup>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct ViewRecord {
    std::shared_ptr<Engine::RectTransform> rect;
    std::vector<std::shared_ptr<Engine::Component>> components;
  };

  template <class T>
  ChildComponentAction<T>& ActionFor() {
    std::unique_ptr<ComponentAction>& action = updateChildComponentCallBack[&T::StaticType()];
    if (!action) action = std::make_unique<ChildComponentAction<T>>();
    return static_cast<ChildComponentAction<T>&>(*action);
  }

  void CreateNewDisplayChild();
  void DestroyChild(const std::shared_ptr<Engine::SceneObject>& view);
  void UpdateLayoutChildren(bool callUpdate, bool callUpdateAlways);
  void UpdateLayout();
  void UpdateLayoutContent();
  void UpdateChildListCallback(std::int32_t index, const std::shared_ptr<Engine::SceneObject>& view);
  void Scroll(glm::vec2 normalizedPosition);
  void ScrollChild(std::int32_t lines);
  void Refill(std::int32_t index, std::size_t position);
  void PlaceView(std::size_t position, const std::shared_ptr<Engine::SceneObject>& view);
  Engine::Routine RefillAtEndOfFrame();
  const ViewRecord* RecordOf(const Engine::SceneObject& view) const;
  std::shared_ptr<Engine::RectTransform> ContentRect() const;

  std::vector<std::shared_ptr<Engine::SceneObject>> rectChildren;
  std::vector<std::shared_ptr<Engine::SceneObject>> childCache;
  std::map<const Engine::SceneObject*, ViewRecord> objToCompnent;
  Engine::MulticastDelegate<void(std::int32_t, std::shared_ptr<Engine::SceneObject>)>
      updateChildCallBack;
  std::map<const Engine::TypeInfo*, std::unique_ptr<ComponentAction>> updateChildComponentCallBack;
  std::int32_t lastRowIndex = 0;
  glm::vec2 m_TotalMinSize{0.0f};
  glm::vec2 m_TotalPreferredSize{0.0f};
  glm::vec2 m_TotalFlexibleSize{-1.0f};
  std::weak_ptr<Engine::ScrollRect> mSubscribed;
};

}  // namespace Game
