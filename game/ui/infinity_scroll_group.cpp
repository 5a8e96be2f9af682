// The views in use sit in `rectChildren` in display order: view i shows line lastRowIndex + i / c,
// slot i mod c. Scrolling by whole lines rotates that vector (front to back or back to front)
// instead of moving data, so a frame touches only the views that changed lines; hidden views
// wait in `childCache`. Each view's component list is recorded once, when it is made.
#include "game/ui/infinity_scroll_group.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/routine_waits.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_update_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

ENGINE_REGISTER(Game::InfinityScrollGroup, "Game.InfinityScrollGroup", Game,
                .Base<Engine::Component>()
                    .Implements<Engine::ILayoutElement>()
                    .Implements<Engine::ILayoutController>())
ENGINE_FIELDS(Game::InfinityScrollGroup)

namespace Game {

namespace {

// Views sit exactly on grid points; the allowance keeps a quotient such as 2.9999998 on line 3.
constexpr float kGridAllowance = 1e-4f;

std::int32_t Truncate(float value) {
  return static_cast<std::int32_t>(std::trunc(value + (value < 0 ? -kGridAllowance : kGridAllowance)));
}

// Rounds up so that a partly filled last line counts: 10 items at 3 per line give (10 + 2) / 3 =
// 4. `per` must be at least 1.
std::int32_t CeilDivide(std::int32_t count, std::int32_t per) {
  return count <= 0 ? 0 : (count + per - 1) / per;
}

// "Item_(<index>)", short enough for the string's own buffer, so naming allocates nothing.
std::string ItemName(std::int32_t index) {
  // The prefix takes 6 characters and the longest 32-bit number 11 with its sign, so with the
  // bracket at most 18 of the 24 are used.
  char buffer[24] = "Item_(";
  char* end = std::to_chars(buffer + 6, buffer + sizeof(buffer) - 1, index).ptr;
  *end++ = ')';
  return std::string(buffer, end);
}

}  // namespace

// The template and scroll rect still point at the source's objects here; RemapReferences then puts
// both through the clone map. The scroll subscription and `lastRowIndex` start at their defaults.
InfinityScrollGroup::InfinityScrollGroup(const InfinityScrollGroup& other)
    : Engine::ComponentOf<InfinityScrollGroup>(other),
      Engine::ILayoutElement(other),
      Engine::ILayoutController(other),
      copyItemChild(other.copyItemChild),
      itemCount(other.itemCount),
      scrollRect(other.scrollRect),
      padding(other.padding),
      cellSize(other.cellSize),
      spacing(other.spacing),
      sortAxis(other.sortAxis),
      constraintCount(other.constraintCount),
      MinScrollLength(other.MinScrollLength) {}

void InfinityScrollGroup::Awake() {
  // The line and slot arithmetic divides by `constraintCount`, so a zero must not get past this
  // point.
  if (constraintCount < 1) {
    Engine::Console::LogWarning("InfinityScrollGroup on \"" + GetSceneObject()->GetName() +
                                "\": constraintCount " + std::to_string(constraintCount) +
                                " is below 1; using 1");
    constraintCount = 1;
  }
  if (auto scroll = scrollRect.lock()) {
    scroll->OnValueChanged().Add(Engine::Delegate<void(glm::vec2)>::Bind(this, &InfinityScrollGroup::Scroll));
    // Remembered apart from `scrollRect`, which is public and may be reassigned, so that OnDestroy
    // unsubscribes from the object that was really subscribed to.
    mSubscribed = scroll;
  }
}

void InfinityScrollGroup::OnDestroy() {
  if (auto scroll = mSubscribed.lock()) {
    // Removal goes by equality, so this delegate must name the same object and method as the one
    // added in Awake.
    scroll->OnValueChanged().RemoveAll(
        Engine::Delegate<void(glm::vec2)>::Bind(this, &InfinityScrollGroup::Scroll));
  }
}

// Drops the views in use and builds the list anew. A null template keeps the current one.
void InfinityScrollGroup::Init(std::int32_t displayCount, std::int32_t newItemCount,
                               std::shared_ptr<Engine::SceneObject> newTemplate) {
  for (const auto& view : rectChildren) {
    // The map is keyed by the raw pointer, so the entry goes before the view it belongs to is
    // destroyed.
    objToCompnent.erase(view.get());
    view->Destroy();
  }
  rectChildren.clear();
  if (newTemplate) copyItemChild = std::move(newTemplate);
  SetDisplayCount(displayCount);
  itemCount = newItemCount;
  // New views start inactive, so this pass fills each one in range as it turns it on; no forced
  // refill is needed.
  UpdateLayoutChildren(false, false);
  UpdateLayout();
  Engine::CanvasUpdateRegistry::RegisterLayoutRebuild(GetSceneObject()->GetComponent<Engine::RectTransform>());
}

void InfinityScrollGroup::SetDisplayCount(std::int32_t newCount) {
  newCount = std::max(newCount, 0);
  while (DisplayItemCount() < newCount) CreateNewDisplayChild();
  while (DisplayItemCount() > newCount) DestroyChild(rectChildren.front());
}

// Views that come into range are shown and filled, those that fall out are hidden, and the content
// is resized. Views already showing keep their data.
void InfinityScrollGroup::SetItemCount(std::int32_t newCount, bool callUpdate) {
  itemCount = newCount;
  UpdateLayoutChildren(callUpdate, false);
}

void InfinityScrollGroup::RefreshAll() {
  UpdateLayoutChildren(false, true);
}

void InfinityScrollGroup::ScrollToItem(std::int32_t itemIndex) {
  if (itemIndex < 0 || itemIndex >= itemCount) return;
  const auto content = ContentRect();
  if (!content) return;
  glm::vec2 position = content->AnchoredPosition();
  const std::int32_t line = itemIndex / constraintCount;
  if (sortAxis == Axis::Horizontal) {
    position.y = (cellSize.y + spacing.y) * static_cast<float>(line) + static_cast<float>(padding.top);
  } else {
    position.x = -static_cast<float>(padding.left) - (cellSize.x + spacing.x) * static_cast<float>(line);
  }
  content->SetAnchoredPosition(position);
  StartRoutine(RefillAtEndOfFrame());
}

// Refills the visible views from `lastRowIndex` as it stands at the end of the frame, so a Scroll
// that ran in the meantime is taken into account.
Engine::Routine InfinityScrollGroup::RefillAtEndOfFrame() {
  co_await Engine::WaitForEndOfFrame{};
  UpdateLayoutChildren(false, true);
}

// Gives {column, row} for a view's anchored position. y is negated because views lie below the
// top-left corner, at negative y.
glm::ivec2 InfinityScrollGroup::PositionToGrid(glm::vec2 position) const {
  return {Truncate((position.x - static_cast<float>(padding.left)) / (spacing.x + cellSize.x)),
          Truncate((-position.y - static_cast<float>(padding.top)) / (cellSize.y + spacing.y))};
}

// Inverse of PlaceView. With 4 per line and `Horizontal`, column 1 of row 2 is item 1 + 2 * 4 = 9;
// `Vertical` swaps the roles of column and row.
std::int32_t InfinityScrollGroup::PositionToRealIndex(glm::vec2 position) const {
  const glm::ivec2 grid = PositionToGrid(position);
  return sortAxis == Axis::Horizontal ? grid.x + grid.y * constraintCount
                                      : grid.y + grid.x * constraintCount;
}

// The signs are opposite to PositionToGrid: the content itself moves, up (y grows) or left (x
// falls), as the list advances. The result can be negative when the content is pulled past its
// start; Scroll limits it.
std::int32_t InfinityScrollGroup::ContentPositionToRowIndex(glm::vec2 position) const {
  if (sortAxis == Axis::Horizontal) {
    return Truncate((position.y - static_cast<float>(padding.top)) / (cellSize.y + spacing.y));
  }
  return Truncate((-position.x - static_cast<float>(padding.left)) / (cellSize.x + spacing.x));
}

std::int32_t InfinityScrollGroup::ItemMaxRow() const {
  return CeilDivide(itemCount, constraintCount);
}

std::int32_t InfinityScrollGroup::DisplayMaxRow() const {
  return CeilDivide(DisplayItemCount(), constraintCount);
}

// Takes the longest-waiting hidden view first and instantiates the template only when none is
// left. A cached view still has its entry in `objToCompnent`, so its components are not collected
// again.
void InfinityScrollGroup::CreateNewDisplayChild() {
  std::shared_ptr<Engine::SceneObject> view;
  if (!childCache.empty()) {
    view = childCache.front();
    childCache.erase(childCache.begin());
  } else {
    if (!copyItemChild) {
      throw std::runtime_error("InfinityScrollGroup on \"" + GetSceneObject()->GetName() +
                               "\": no copyItem template to make a view from");
    }
    // Checked on the template, so that a bad one leaves no half-made view behind.
    if (!copyItemChild->GetComponent<Engine::RectTransform>()) {
      throw std::runtime_error("copyItem(" + copyItemChild->GetName() +
                               ") is not a RectTransform type");
    }
    view = Engine::SceneObject::Instantiate(*copyItemChild, &GetSceneObject()->GetTransform());
    if (!view) throw std::runtime_error("copyItem(" + copyItemChild->GetName() + ") is destroyed");
    // The component list is a snapshot: components added to the view later get no component
    // callbacks.
    objToCompnent[view.get()] = {view->GetComponent<Engine::RectTransform>(), view->Components()};
    // UpdateLayoutChildren fills a view when it finds it inactive, so a new one has to start that
    // way to get its first data.
    view->SetActive(false);
  }
  view->GetTransform().SetParent(&GetSceneObject()->GetTransform(), false);
  rectChildren.push_back(std::move(view));
}

void InfinityScrollGroup::DestroyChild(const std::shared_ptr<Engine::SceneObject>& view) {
  // `view` may refer to an element of `rectChildren` itself, as in SetDisplayCount; after the
  // erase that reference would no longer name this view.
  const std::shared_ptr<Engine::SceneObject> kept = view;
  rectChildren.erase(std::find(rectChildren.begin(), rectChildren.end(), kept));
  kept->SetActive(false);
  childCache.push_back(kept);
}

void InfinityScrollGroup::PlaceView(std::size_t position, const std::shared_ptr<Engine::SceneObject>& view) {
  const auto i = static_cast<std::int32_t>(position);
  const std::int32_t line = lastRowIndex + i / constraintCount;
  const std::int32_t slot = i % constraintCount;
  const glm::vec2 step = cellSize + spacing;
  const glm::vec2 origin{static_cast<float>(padding.left), -static_cast<float>(padding.top)};
  glm::vec2 place = sortAxis == Axis::Horizontal
                        ? origin + glm::vec2(slot * step.x, -line * step.y)
                        : origin + glm::vec2(line * step.x, -slot * step.y);
  if (const ViewRecord* record = RecordOf(*view)) record->rect->SetAnchoredPosition(place);
  view->GetTransform().SetSiblingIndex(position);
}

// Brings each view in line with `lastRowIndex` and `itemCount`: place, name, visibility. A view is
// filled when it turns from hidden to shown, or regardless of that with `callUpdateAlways`. The
// loop goes by index and rereads the size, since a callback may change the vector.
void InfinityScrollGroup::UpdateLayoutChildren(bool callUpdate, bool callUpdateAlways) {
  (void)callUpdate;
  for (std::size_t i = 0; i < rectChildren.size(); ++i) {
    // Held: a fill callback may change the list.
    const std::shared_ptr<Engine::SceneObject> view = rectChildren[i];
    const std::int32_t index = lastRowIndex * constraintCount + static_cast<std::int32_t>(i);
    PlaceView(i, view);
    view->SetName(ItemName(index));
    // Hides the unused places of a partly filled last line: with 10 items, places 10 and 11 stay
    // empty. Negative indices occur when the list has fewer lines than the views; see Scroll.
    if (index < 0 || index >= itemCount) {
      view->SetActive(false);
      continue;
    }
    if (!view->IsActiveSelf()) {
      view->SetActive(true);
      UpdateChildListCallback(index, view);
    }
    if (callUpdateAlways) UpdateChildListCallback(index, view);
  }
  UpdateLayoutContent();
}

// PlaceView's offsets are measured from the content's top-left corner, which holds only with these
// anchors and this pivot.
void InfinityScrollGroup::UpdateLayout() {
  for (const auto& view : rectChildren) {
    const ViewRecord* record = RecordOf(*view);
    if (!record) continue;
    record->rect->SetAnchorMin({0, 1});
    record->rect->SetAnchorMax({0, 1});
    record->rect->SetPivot({0, 1});
    record->rect->SetSizeDelta(cellSize);
  }
}

// Each cell brings one spacing with it, but none follows the last, so one is taken off: 4 cells of
// 100 with spacing 10 need 4 * 110 - 10 = 430 plus padding. `MinScrollLength` applies only along
// the scroll direction, and 0 or less turns it off.
void InfinityScrollGroup::UpdateLayoutContent() {
  const glm::vec2 step = cellSize + spacing;
  const float lines = static_cast<float>(ItemMaxRow());
  const float cells = static_cast<float>(constraintCount);
  const float horizontalPadding = static_cast<float>(padding.left + padding.right);
  const float verticalPadding = static_cast<float>(padding.top + padding.bottom);
  glm::vec2 size;
  if (sortAxis == Axis::Horizontal) {
    size = {cells * step.x + horizontalPadding - spacing.x,
            lines * step.y + verticalPadding - spacing.y};
    if (MinScrollLength > 0 && size.y < MinScrollLength) size.y = MinScrollLength;
  } else {
    size = {lines * step.x + horizontalPadding - spacing.x,
            cells * step.y + verticalPadding - spacing.y};
    if (MinScrollLength > 0 && size.x < MinScrollLength) size.x = MinScrollLength;
  }
  m_TotalMinSize = size;
  m_TotalPreferredSize = size;
  m_TotalFlexibleSize = glm::vec2(-1.0f);
  if (auto rect = GetSceneObject()->GetComponent<Engine::RectTransform>()) {
    rect->SetSizeWithCurrentAnchors(0, size.x);
    rect->SetSizeWithCurrentAnchors(1, size.y);
  }
  // Comes last, so that a listener reading the preferred size or the rectangle finds the new
  // values.
  onSizeChange.Invoke(size.x, size.y);
}

// Runs the whole-view callbacks first, then those registered per component type. Types match by
// the address of their type info, so a callback registered for a base class is not found for a
// derived component.
void InfinityScrollGroup::UpdateChildListCallback(std::int32_t index,
                                                  const std::shared_ptr<Engine::SceneObject>& view) {
  updateChildCallBack.Invoke(index, view);
  const ViewRecord* record = RecordOf(*view);
  if (!record || updateChildComponentCallBack.empty()) return;
  for (const auto& component : record->components) {
    const auto action = updateChildComponentCallBack.find(&component->GetType());
    if (action != updateChildComponentCallBack.end()) action->second->Invoke(index, component);
  }
}

// The normalized position is not used; the line comes from the content's own offset. Moves within
// a line return early and touch no view.
void InfinityScrollGroup::Scroll(glm::vec2 normalizedPosition) {
  (void)normalizedPosition;
  const auto content = ContentRect();
  if (!content) return;
  std::int32_t row = ContentPositionToRowIndex(content->AnchoredPosition());
  row = std::max(row, 0);
  row = std::min(row, ItemMaxRow() - DisplayMaxRow());
  if (row == lastRowIndex) return;
  // ScrollChild works out the new indices from the old `lastRowIndex`, so it has to run before the
  // assignment; UpdateLayoutChildren needs the new value.
  ScrollChild(row - lastRowIndex);
  lastRowIndex = row;
  UpdateLayoutChildren(false, false);
}

// The views that leave one end go to the other, a line of them at a time, and each is filled
// with the index of the place it lands on. A jump of more lines than the views fill moves each
// view once, straight to its place in the new lines.
void InfinityScrollGroup::ScrollChild(std::int32_t lines) {
  const std::int32_t shown = DisplayItemCount();
  if (shown == 0 || lines == 0) return;
  // Capped at the view count because the last displayed line may be partial: 10 views at 3 per
  // line make 4 lines, yet only 10 views can move, not 12.
  const std::int32_t moved =
      std::min(std::min(std::abs(lines), DisplayMaxRow()) * constraintCount, shown);
  const std::int32_t firstIndex = (lastRowIndex + lines) * constraintCount;
  if (lines > 0) {
    // With 12 views at 3 per line, going from row 5 to 7 moves 6 views to the back; places 6 to 11
    // are then filled with items 27 to 32, and the rest keep their data.
    std::rotate(rectChildren.begin(), rectChildren.begin() + moved, rectChildren.end());
    for (std::int32_t position = shown - moved; position < shown; ++position) {
      Refill(firstIndex + position, static_cast<std::size_t>(position));
    }
  } else {
    // Reverse iterators turn the same rotation round: the last `moved` views come to the front in
    // unchanged order.
    std::rotate(rectChildren.rbegin(), rectChildren.rbegin() + moved, rectChildren.rend());
    for (std::int32_t position = moved - 1; position >= 0; --position) {
      Refill(firstIndex + position, static_cast<std::size_t>(position));
    }
  }
}

void InfinityScrollGroup::Refill(std::int32_t index, std::size_t position) {
  // A place past the end of the list gets no callback; the UpdateLayoutChildren call that follows
  // in Scroll hides its view.
  if (index < 0 || index >= itemCount) return;
  // Held: a fill callback may change the list.
  const std::shared_ptr<Engine::SceneObject> view = rectChildren[position];
  UpdateChildListCallback(index, view);
}

const InfinityScrollGroup::ViewRecord* InfinityScrollGroup::RecordOf(
    const Engine::SceneObject& view) const {
  const auto found = objToCompnent.find(&view);
  return found == objToCompnent.end() ? nullptr : &found->second;
}

// Null when the scroll rect is unset or gone; Scroll and ScrollToItem then do nothing.
std::shared_ptr<Engine::RectTransform> InfinityScrollGroup::ContentRect() const {
  const auto scroll = scrollRect.lock();
  return scroll ? scroll->GetContent() : nullptr;
}

// `mSubscribed` needs no entry, as a copy starts without one and sets it in Awake.
void InfinityScrollGroup::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(copyItemChild);
  map.Remap(scrollRect);
}

// Lists settings only. Views, callbacks and the scroll row are runtime state, rebuilt through Init
// and Scroll.
void InfinityScrollGroup::Fields(Engine::RecordFields<InfinityScrollGroup>& fields) {
  fields.Field("copyItemChild", &InfinityScrollGroup::copyItemChild)
      .Field("itemCount", &InfinityScrollGroup::itemCount)
      .Field("scrollRect", &InfinityScrollGroup::scrollRect)
      .Field("padding", &InfinityScrollGroup::padding)
      .Field("cellSize", &InfinityScrollGroup::cellSize)
      .Field("spacing", &InfinityScrollGroup::spacing)
      .Field("sortAxis", &InfinityScrollGroup::sortAxis)
      .Field("constraintCount", &InfinityScrollGroup::constraintCount)
      .Field("MinScrollLength", &InfinityScrollGroup::MinScrollLength);
}

}  // namespace Game
