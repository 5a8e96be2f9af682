// Live canvases are kept in one list sorted by drawing order (sorting order, then the moment each
// went live), re-sorted when a canvas goes live or changes its order, so that a raycast visits
// them without sorting or allocating.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"

ENGINE_REGISTER(Engine::Canvas, "Engine.Canvas", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::Canvas)

namespace Engine {

namespace {

// Holds raw pointers and owns nothing: OnEnable adds a canvas and OnDisable takes it out. The
// function-local static is built on first use, whatever the order of static initialization.
std::vector<Canvas*>& LiveCanvases() {
  static std::vector<Canvas*> sCanvases;
  return sCanvases;
}

// The first number given out is 1, so 0 marks a canvas that has not gone live.
std::uint64_t NextLiveSequence() {
  static std::uint64_t sSequence = 0;
  return ++sSequence;
}

// The sequence breaks ties, so two live canvases never compare equal. With (order, sequence) pairs
// (0, 3), (1, 2) and (0, 1), the list runs (0, 1), (0, 3), (1, 2).
bool DrawsBelow(const Canvas* a, const Canvas* b) {
  if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
  return a->LiveSequence() < b->LiveSequence();
}

// The binary search needs the rest of the list sorted and the canvas's own order and sequence
// already final, so set both before calling this.
void InsertLive(Canvas* canvas) {
  std::vector<Canvas*>& canvases = LiveCanvases();
  canvases.insert(std::upper_bound(canvases.begin(), canvases.end(), canvas, DrawsBelow), canvas);
}

}  // namespace

// One hit test below a root canvas: a depth-first walk in drawing order (a parent before its
// children, siblings in order), so later hits lie on top of earlier ones. A point outside a
// mask's rectangle reaches nothing at or below the mask.
struct Canvas::Walk {
  const Canvas& root;
  glm::vec2 point;
  std::vector<RaycastResult>& results;
  int depth = 0;

  void Visit(const SceneObject& object, const RectTransform::ScreenFrame& parentFrame) {
    if (!object.IsActiveInHierarchy()) return;
    RectTransform::ScreenFrame frame = parentFrame;
    if (&object != root.GetSceneObject()) {
      if (auto canvas = object.GetComponent<Canvas>(); canvas && !canvas->IsEnabled()) return;
      if (auto rect = object.GetComponent<RectTransform>()) frame = rect->FrameIn(parentFrame);
    }
    if (auto mask = object.GetComponent<RectMask2D>();
        mask && mask->IsEnabled() && !mask->ClipRectIn(frame).Contains(point)) {
      return;
    }
    const Rect screenRect = frame.ScreenRect();
    for (const auto& component : object.Components()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->IsRaycastTarget()) continue;
      ++depth;
      if (!screenRect.Contains(point)) continue;
      results.push_back(
          {std::shared_ptr<Graphic>(component, graphic), root.mSortingOrder, depth, point});
    }
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
      Visit(*transform.GetChild(i)->GetSceneObject(), frame);
    }
  }
};

// The live sequence is not copied; the copy gets its own when it is enabled.
Canvas::Canvas(const Canvas& other)
    : ComponentOf<Canvas>(other),
      mSortingOrder(other.mSortingOrder),
      mScaleFactor(other.mScaleFactor) {}

glm::vec2 Canvas::ScreenSize() {
  const ScreenFacts& screen = Platform::Current().Facts().screen;
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void Canvas::SetSortingOrder(int order) {
  if (mSortingOrder == order) return;
  mSortingOrder = order;
  // The erase searches by pointer, so it works although the order has just changed. It removes
  // nothing for a canvas that is not live, which then only stores the order until OnEnable inserts
  // it.
  if (std::erase(LiveCanvases(), this) > 0) InsertLive(this);
}

bool Canvas::SetScaleFactor(float factor) {
  if (!std::isfinite(factor) || factor <= 0) {
    Console::LogWarning("Canvas.SetScaleFactor(" + std::to_string(factor) +
                        "): the factor must be a number above 0");
    return false;
  }
  mScaleFactor = factor;
  return true;
}

bool Canvas::IsRootCanvas() const {
  if (!IsActiveAndEnabled()) return false;
  for (const Transform* parent = GetTransform()->Parent(); parent; parent = parent->Parent()) {
    auto canvas = parent->GetSceneObject()->GetComponent<Canvas>();
    if (canvas && canvas->IsActiveAndEnabled()) return false;
  }
  return true;
}

// The origin is the screen's centre in pixels, and the rectangle is centred on it in canvas units.
// On a 1920 x 1080 screen with factor 2, the origin is (960, 540) and the rectangle starts at
// (-480, -270) with size 960 x 540.
RectTransform::ScreenFrame Canvas::RootFrame() const {
  const glm::vec2 screen = ScreenSize();
  const glm::vec2 size = screen / mScaleFactor;
  RectTransform::ScreenFrame frame;
  frame.origin = screen / 2.0f;
  frame.scale = glm::vec2(mScaleFactor);
  frame.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
  return frame;
}

void Canvas::Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
  const SceneObject* object = GetSceneObject();
  if (!object || !IsActiveAndEnabled()) return;
  // Results from canvases visited earlier stay in front; only the part this walk appends is
  // reversed, from drawing order to topmost first.
  const std::size_t first = results.size();
  Walk walk{*this, screenPoint, results};
  walk.Visit(*object, RectTransform::FrameOf(*object));
  std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

std::span<Canvas* const> Canvas::ActiveCanvases() {
  return LiveCanvases();
}

// The negated comparison also catches NaN, for which every ordering comparison is false.
void Canvas::Awake() {
  // A file's value does not pass SetScaleFactor; a factor of 0 or less leaves the UI no area.
  if (!(mScaleFactor > 0)) {
    Console::LogWarning("Canvas on \"" + GetSceneObject()->GetName() + "\": scaleFactor " +
                        std::to_string(mScaleFactor) + " is not above 0; using 1");
    mScaleFactor = 1.0f;
  }
  if (!GetSceneObject()->GetComponent<RectTransform>()) {
    GetSceneObject()->AddComponent<RectTransform>();
  }
}

void Canvas::OnEnable() {
  // The new number must come before the insert, which sorts by it. A canvas that is enabled again
  // therefore lands on top of those with the same sorting order.
  mLiveSequence = NextLiveSequence();
  InsertLive(this);
}

void Canvas::OnDisable() {
  std::erase(LiveCanvases(), this);
}

void Canvas::Fields(RecordFields<Canvas>& fields) {
  fields.Field("sortingOrder", &Canvas::mSortingOrder).Field("scaleFactor", &Canvas::mScaleFactor);
}

}  // namespace Engine
