/*
 * Adds page snapping and a glide to the engine's scroll view. The drag handlers let the base view
 * act first and then track the drag; its end picks a page and sets `scrollendpos`, and Update
 * eases the normalised position towards that until it lands and reports. `_dragging` and
 * `_sendfinish` both hold the snap off, so a new snap needs both false. The glide is separate
 * state: it moves the content's anchored position and runs with or without paging.
 */
#include "game/ui/scroll_rect_base.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_registry.h"
#include "engine/loop/runtime.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(Game::ScrollRectBase, "Game.ScrollRectBase", Game,
                .Base<Engine::ScrollRect>().Implements<Engine::IPointerClickHandler>())
ENGINE_FIELDS(Game::ScrollRectBase)

namespace Game {

namespace {

constexpr float kSnapRate = 7.0f;      // of the remaining distance per second
constexpr float kSnapPixels = 2.0f;    // closer than this, the snap lands
constexpr float kGlideRate = 0.2f;     // of the remaining distance per frame
constexpr float kGlideUnits = 3.0f;    // closer than this, the glide takes its last step

float Lerp(float from, float to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// Members missing from this list, such as the locks and the current page, start from their default
// initialisers. The seven settings here are the ones Fields names, so a new setting belongs in
// both places.
ScrollRectBase::ScrollRectBase(const ScrollRectBase& other)
    : Engine::ComponentOf<ScrollRectBase, Engine::ScrollRect>(other),
      Engine::IPointerClickHandler(other),
      UseWhole(other.UseWhole),
      DragDisableForce(other.DragDisableForce),
      bUseScrollEvent(other.bUseScrollEvent),
      SpeedCritical(other.SpeedCritical),
      Whole_PerOne(other.Whole_PerOne),
      Whole_Count(other.Whole_Count),
      AllWidth(other.AllWidth) {}

void ScrollRectBase::Awake() {
  // The view's own listener replaces any set up before it woke.
  OnValueChanged().Clear();
  // Clearing OnValueChanged later, as RemoveAllListeners does, drops this listener too;
  // `scrollpercent` and ValueChanged then stop following the view.
  OnValueChanged().Add(
      Engine::Delegate<void(glm::vec2)>::Bind(this, &ScrollRectBase::HandleValueChanged));
}

void ScrollRectBase::HandleValueChanged(glm::vec2 position) {
  scrollpercent = position.x;
  if (ValueChanged) ValueChanged(position);
}

void ScrollRectBase::SetUseDrag(bool use) {
  _usegrag = use;
  if (use) return;
  _dragging = false;
  // The base handler is called directly because this class's own OnEndDrag returns early once
  // `_usegrag` is false. No page is chosen on this path, so the snap goes back to the current
  // `scrollendpos`.
  if (IsDragging()) ScrollRect::OnEndDrag({});
}

void ScrollRectBase::SetDragging(bool dragging) {
  _dragging = dragging;
  if (dragging) _sendfinish = false;
}

// Walks from the neighbour in one direction until it meets an unlocked page. With locks {false,
// false, true, false}, going right from 1 passes 2 and gives 3; going right from 3 finds nothing
// and gives 3 back. Without locks the neighbour is returned unchecked and may lie outside the
// pages, which is why ChoosePage clamps it.
std::int32_t ScrollRectBase::GetNextUnlock(std::int32_t currentindex, bool left) const {
  const std::int32_t step = left ? -1 : 1;
  if (!mLocks) return currentindex + step;
  const auto count = static_cast<std::int32_t>(mLocks->size());
  for (std::int32_t index = currentindex + step; index >= 0 && index < count; index += step) {
    if (!(*mLocks)[static_cast<std::size_t>(index)]) return index;
  }
  return currentindex;
}

std::int32_t ScrollRectBase::GetPage() const {
  if (Whole_Count < 1) return 0;
  // With 4 pages a share of 0.6 gives 2.4, so page 2. A share of 1 gives 4, which the clamp brings
  // back to 3.
  const auto page = static_cast<std::int32_t>(std::trunc(scrollpercent * static_cast<float>(Whole_Count)));
  return std::clamp(page, 0, Whole_Count - 1);
}

// `value` is an anchored position, x when the view scrolls horizontally and y otherwise, not a
// normalised share. The animated form just records the target, and GlideStep does the moving from
// Update.
void ScrollRectBase::Goto(float value, bool playanimation) {
  const auto content = GetContent();
  if (!content) return;
  const int axis = IsHorizontal() ? 0 : 1;
  if (playanimation) {
    mGotoValue = value;
    mGotoTemp = content->AnchoredPosition()[axis];
    bGotoStart = true;
    return;
  }
  glm::vec2 position = content->AnchoredPosition();
  position[axis] = value;
  content->SetAnchoredPosition(position);
  mGotoTemp = value;
}

void ScrollRectBase::SetWhole(glm::vec2 gridCellSize, std::int32_t count) {
  UseWhole = true;
  Whole_PerOne = IsHorizontal() ? gridCellSize.x : gridCellSize.y;
  Whole_Count = count;
  // Counts the steps between pages, one fewer than the pages, so the last page sits at 1: five
  // cells of 300 give 1200, and page 2 lies at 600 / 1200 = 0.5.
  AllWidth = Whole_PerOne * static_cast<float>(count - 1);
  if (const auto content = GetContent()) content->SetSizeDelta({AllWidth, 0});
}

// Takes the page as given, without checking it against Whole_Count or the locks. The new callback
// replaces the earlier one even when it is empty.
void ScrollRectBase::SetPage(std::int32_t page, bool animate, Engine::Delegate<void()> onFinish) {
  mPageAniFinish = std::move(onFinish);
  currentPage = page;
  if (animate) {
    // `_sendfinish` stays true after a landing and would make SnapStep return before moving; a
    // stale `bUpdateEnd` would report the finish after the first step.
    _sendfinish = false;
    bUpdateEnd = false;
  } else {
    if (IsHorizontal()) SetHorizontalNormalizedPosition(PagePosition(page));
    if (IsVertical()) SetVerticalNormalizedPosition(PagePosition(page));
  }
  UpdateScrollEndPos();
}

void ScrollRectBase::UpdateScrollEndPos() {
  scrollendpos = PagePosition(currentPage);
}

// A single page has no length to divide by; it sits at 0.
float ScrollRectBase::PagePosition(std::int32_t page) const {
  return AllWidth > 0 ? Whole_PerOne * static_cast<float>(page) / AllWidth : 0.0f;
}

void ScrollRectBase::OnBeginDrag(const Engine::PointerEventData& eventData) {
  if (!DragAllowed()) return;
  ScrollRect::OnBeginDrag(eventData);
  if (UseWhole) {
    // Keeps SnapStep from pulling the content against the pointer until ChoosePage lets go.
    _dragging = true;
    _sendfinish = false;
  }
  if (BeginDrag) BeginDrag(eventData);
}

void ScrollRectBase::OnDrag(const Engine::PointerEventData& eventData) {
  if (!DragAllowed()) return;
  ScrollRect::OnDrag(eventData);
  if (UseWhole) speed = eventData.delta.x;
  if (Drag) Drag(eventData);
}

void ScrollRectBase::OnEndDrag(const Engine::PointerEventData& eventData) {
  if (!DragAllowed()) return;
  ScrollRect::OnEndDrag(eventData);
  // The page is settled before EndDrag runs, so that callback already reads the new CurrentPage,
  // and EndDragItem comes ahead of it.
  if (UseWhole) ChoosePage();
  if (EndDrag) EndDrag(eventData);
}

void ScrollRectBase::OnPointerClick(const Engine::PointerEventData& eventData) {
  (void)eventData;
  if (OnClick) OnClick();
}

void ScrollRectBase::ChoosePage() {
  if (std::abs(speed) < SpeedCritical) {
    const std::int32_t page = GetPage();
    // The range test comes before the lookup, so a lock list shorter than Whole_Count is not read
    // past its end. A page beyond the list counts as refused; `currentPage` then stays and the
    // view returns to it.
    const bool refused = mLocks && (page < 0 || page >= static_cast<std::int32_t>(mLocks->size()) ||
                                    (*mLocks)[static_cast<std::size_t>(page)]);
    if (!refused) currentPage = page;
  } else {
    // A flick to the right (speed above 0) goes to a lower page.
    currentPage = std::clamp(GetNextUnlock(currentPage, speed > 0), 0, std::max(Whole_Count - 1, 0));
  }
  UpdateScrollEndPos();
  bUpdateEnd = false;
  _dragging = false;
  // Otherwise a later drag that ends without a move event would still count as this flick.
  speed = 0;
  if (EndDragItem) EndDragItem(currentPage);
}

void ScrollRectBase::Update() {
  Engine::Runtime* runtime = Engine::Runtime::Current();
  const float deltaTime = runtime ? static_cast<float>(runtime->GetTime().DeltaTime()) : 0.0f;
  if (UseWhole) SnapStep(deltaTime);
  GlideStep();
}

void ScrollRectBase::SnapStep(float deltaTime) {
  const auto content = GetContent();
  if (_dragging || _sendfinish || !content) return;
  const glm::vec2 size = content->LocalRect().Size();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? IsHorizontal() : IsVertical())) continue;
    const float current = axis == 0 ? GetHorizontalNormalizedPosition() : GetVerticalNormalizedPosition();
    // The step is a share of what remains, so the move slows as it nears the page: a 0.02 s frame
    // covers 7 * 0.02 = 0.14 of the gap. Lerp's clamp stops a frame longer than 1/7 s from
    // overshooting.
    float next = Lerp(current, scrollendpos, kSnapRate * deltaTime);
    // Multiplying by the content's size turns the normalised gap into a length: 0.0015 of a
    // content 1000 wide is 1.5, close enough to land.
    if (std::abs(next - scrollendpos) * size[axis] < kSnapPixels) {
      next = scrollendpos;
      bUpdateEnd = true;
    }
    if (axis == 0) {
      SetHorizontalNormalizedPosition(next);
    } else {
      SetVerticalNormalizedPosition(next);
    }
  }
  if (!bUpdateEnd) return;
  // Set before the callback, so a callback that calls SetPage can clear it again and start the
  // next snap.
  _sendfinish = true;
  if (mPageAniFinish) {
    // Runs a copy, because the callback may itself call SetPage and replace `mPageAniFinish` while
    // it is running.
    const Engine::Delegate<void()> finished = mPageAniFinish;
    finished();
  }
}

void ScrollRectBase::GlideStep() {
  const auto content = GetContent();
  if (!bGotoStart || !content) return;
  // The flag drops before the move, so this frame still takes a step: a gap of 2.5 shrinks to 2
  // and the content rests there, near the target.
  if (std::abs(mGotoTemp - mGotoValue) < kGlideUnits) bGotoStart = false;
  const int axis = IsHorizontal() ? 0 : 1;
  glm::vec2 position = content->AnchoredPosition();
  position[axis] = Lerp(position[axis], mGotoValue, kGlideRate);
  content->SetAnchoredPosition(position);
  mGotoTemp = position[axis];
}

void ScrollRectBase::Fields(Engine::RecordFields<ScrollRectBase>& fields) {
  fields.Base<Engine::ScrollRect>()
      .Field("UseWhole", &ScrollRectBase::UseWhole)
      .Field("DragDisableForce", &ScrollRectBase::DragDisableForce)
      .Field("bUseScrollEvent", &ScrollRectBase::bUseScrollEvent)
      .Field("SpeedCritical", &ScrollRectBase::SpeedCritical)
      .Field("Whole_PerOne", &ScrollRectBase::Whole_PerOne)
      .Field("Whole_Count", &ScrollRectBase::Whole_Count)
      .Field("AllWidth", &ScrollRectBase::AllWidth);
}

}  // namespace Game
