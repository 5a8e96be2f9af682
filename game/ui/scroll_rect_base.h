#pragma once
// A scroll view with page snapping. With paging on (`UseWhole`), a drag that ends slowly settles
// on the page under the view, a flick (more than `SpeedCritical` pixels in the last drag event)
// moves one page in its direction, skipping locked pages, and the content eases onto the chosen
// page, reporting when it gets there. It forwards drag, click and value-changed notifications,
// can switch dragging off, and can glide the content to a coordinate.
//
//   pager->SetLocks({false, false, true, false});
//   pager->SetPage(1, true, onReached);
//
// Pages run along the horizontal axis; the normalised position of page p is
// Whole_PerOne * p / AllWidth.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/component_of.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/scroll_rect.h"

namespace Engine {
template <class T>
class RecordFields;
}

namespace Game {

class ScrollRectBase : public Engine::ComponentOf<ScrollRectBase, Engine::ScrollRect>,
                       public Engine::IPointerClickHandler {
  ENGINE_OBJECT(ScrollRectBase)

 public:
  using PointerCallback = Engine::Delegate<void(const Engine::PointerEventData&)>;

  PointerCallback BeginDrag;
  PointerCallback Drag;
  PointerCallback EndDrag;
  Engine::Delegate<void()> OnClick;
  Engine::Delegate<void(std::int32_t)> EndDragItem;
  Engine::Delegate<void(glm::vec2)> ValueChanged;

  bool UseWhole = false;
  bool DragDisableForce = false;
  bool bUseScrollEvent = true;
  float SpeedCritical = 20;
  float Whole_PerOne = 0;
  std::int32_t Whole_Count = 0;
  float AllWidth = 0;

  ScrollRectBase() = default;
  // Copies the settings; the copy has no callbacks and no pages in motion.
  ScrollRectBase(const ScrollRectBase& other);

  bool UseDrag() const { return !DragDisableForce && _usegrag; }
  // Switching dragging off also ends a drag in progress, so the content settles.
  void SetUseDrag(bool use);
  bool bDragging() const { return _dragging; }
  void SetDragging(bool dragging);
  bool bSendFinish() const { return _sendfinish; }
  void SetSendFinish(bool sent) { _sendfinish = sent; }
  std::int32_t CurrentPage() const { return currentPage; }

  void RemoveAllListeners() { OnValueChanged().Clear(); }
  void SetLocks(std::vector<bool> locks) { mLocks = std::move(locks); }
  std::int32_t GetNextUnlock(std::int32_t currentindex, bool left) const;
  // The page under the view; 0 without pages.
  std::int32_t GetPage() const;
  void Goto(float value, bool playanimation);
  // Page size from the grid's cell: its width when scrolling horizontally, else its height.
  void SetWhole(glm::vec2 gridCellSize, std::int32_t count);
  void SetPage(std::int32_t page, bool animate, Engine::Delegate<void()> onFinish = {});
  void UpdateScrollEndPos();
  // 0 while there is only one page (AllWidth 0).
  float PagePosition(std::int32_t page) const;

  void OnBeginDrag(const Engine::PointerEventData& eventData) override;
  void OnDrag(const Engine::PointerEventData& eventData) override;
  void OnEndDrag(const Engine::PointerEventData& eventData) override;
  void OnPointerClick(const Engine::PointerEventData& eventData) override;

  static void Fields(Engine::RecordFields<ScrollRectBase>& fields);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void HandleValueChanged(glm::vec2 position);
  bool DragAllowed() const { return bUseScrollEvent && UseDrag(); }
  void ChoosePage();
  void SnapStep(float deltaTime);
  void GlideStep();

  float scrollpercent = 0;
  bool _usegrag = true;
  bool _dragging = false;
  bool _sendfinish = false;
  bool bUpdateEnd = false;
  float speed = 0;
  std::int32_t currentPage = 0;
  float scrollendpos = 0;
  Engine::Delegate<void()> mPageAniFinish;
  std::optional<std::vector<bool>> mLocks;
  bool bGotoStart = false;
  float mGotoValue = 0;
  float mGotoTemp = 0;
};

}  // namespace Game
