/*
 * Scrolls a content rectangle by changing its anchored position. The drag handlers record where
 * the content was grabbed and place it relative to that point, while LateUpdate springs it back or
 * lets it glide once released. Both measure how far the content lies outside the view with
 * OffsetAfter and write through SetContentPosition, which holds the axes that are switched off.
 * LateUpdate also derives the release velocity during a drag, and compares the content with the
 * remembered state to decide whether to raise the event.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_registry.h"
#include "engine/loop/runtime.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER(Engine::ScrollRect, "Engine.ScrollRect", Engine,
                .Base<Engine::Component>()
                    .Implements<Engine::IBeginDragHandler>()
                    .Implements<Engine::IDragHandler>()
                    .Implements<Engine::IEndDragHandler>())
ENGINE_FIELDS(Engine::ScrollRect)

namespace Engine {

namespace {

// Below this speed (units per second) a moving content stops.
constexpr float kRestingSpeed = 1.0f;

// How far content pulled `overStretch` past the edge of a view of `viewSize` goes: less and less
// the further it is pulled, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // Pulling 100 units past the edge of a view of 100 gives 1 - 1 / 1.55, so the content goes about
  // 35.5 units.
  const float stretch = 1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f);
  return stretch * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` to `target` that settles in about `smoothTime`
// seconds; `velocity` carries over from frame to frame.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The lower bound keeps the division below defined when the elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A polynomial approximation of exp(-x), which stays between 0 and 1 for long frames too, so a
  // large time step does not make the spring blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step has reached or passed the target from either side. Landing on it exactly
  // and dropping the velocity prevents oscillation.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

// Unscaled time keeps scrolling independent of the game's time scale. Without a runtime the result
// is 0, which LateUpdate takes as no movement.
float DeltaTime() {
  Runtime* runtime = Runtime::Current();
  return runtime ? static_cast<float>(runtime->GetTime().UnscaledDeltaTime()) : 0.0f;
}

// An axis scaled to zero is treated as scale 1, because callers divide by the result.
glm::vec2 SafeScale(glm::vec2 scale) {
  return {scale.x == 0 ? 1.0f : scale.x, scale.y == 0 ? 1.0f : scale.y};
}

}  // namespace

// Copies settings only. Velocity, drag state, remembered state and listeners keep their defaults,
// so a copy does not continue a drag of its source. The content and viewport still refer to the
// source's objects until RemapReferences runs. A new setting has to be added here as well as in
// Fields.
ScrollRect::ScrollRect(const ScrollRect& other)
    : ComponentOf<ScrollRect>(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      mContent(other.mContent),
      mViewport(other.mViewport),
      mHorizontal(other.mHorizontal),
      mVertical(other.mVertical),
      mMovementType(other.mMovementType),
      mElasticity(other.mElasticity),
      mInertia(other.mInertia),
      mDecelerationRate(other.mDecelerationRate) {}

std::shared_ptr<RectTransform> ScrollRect::GetViewport() const {
  // A viewport that has since been destroyed falls back to the own rectangle just like one that
  // was never set.
  if (auto viewport = mViewport.lock()) return viewport;
  const SceneObject* object = GetSceneObject();
  return object ? object->GetComponent<RectTransform>() : nullptr;
}

Rect ScrollRect::ViewBounds() const {
  const auto viewport = GetViewport();
  return viewport ? viewport->LocalRect() : Rect{};
}

// A content smaller than the view counts as the view's size, grown about its pivot, so that it
// rests where its pivot puts it.
Rect ScrollRect::ContentBounds() const {
  const auto content = GetContent();
  const auto viewport = GetViewport();
  if (!content || !viewport) return {};
  const RectTransform::ScreenFrame view = viewport->Frame();
  const glm::vec2 scale = SafeScale(view.scale);
  // Going through the screen brings the content's own scale into the bounds before they are turned
  // into viewport units.
  const Rect screen = content->ScreenRect();
  Rect bounds =
      Rect::FromCorners((screen.Min() - view.origin) / scale, (screen.Max() - view.origin) / scale);
  const glm::vec2 viewSize = view.rect.Size();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = viewSize[axis] - bounds.Size()[axis];
    if (excess <= 0) continue;
    // For a view 100 high and a content 40 high with pivot 1, the excess is 60: the bottom moves
    // down by 60 and the height becomes 100, so the top edge stays where it was.
    const float pivot = content->Pivot()[axis];
    if (axis == 0) {
      bounds.x -= excess * pivot;
      bounds.width += excess;
    } else {
      bounds.y -= excess * pivot;
      bounds.height += excess;
    }
  }
  return bounds;
}

glm::vec2 ScrollRect::GetNormalizedPosition() const {
  return {NormalizedOn(0), NormalizedOn(1)};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  SetNormalizedOn(position.x, 0);
  SetNormalizedOn(position.y, 1);
}

float ScrollRect::NormalizedOn(int axis) const {
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  const float hidden = content.Size()[axis] - view.Size()[axis];
  // With nothing hidden there is no range to divide by, so the answer is one end or the other.
  if (hidden <= 0.0001f) return view.Min()[axis] > content.Min()[axis] ? 1.0f : 0.0f;
  // A view from 0 to 100 over a content from -50 to 250 hides 200 units, 50 of them before the
  // view, which gives 0.25.
  return (view.Min()[axis] - content.Min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedOn(float value, int axis) {
  const auto content = GetContent();
  // Not-a-number is refused before it can reach the anchored position, where later frames would
  // carry it on.
  if (!content || std::isnan(value)) return;
  const Rect bounds = ContentBounds();
  const Rect view = ViewBounds();
  const float hidden = bounds.Size()[axis] - view.Size()[axis];
  // The inverse of NormalizedOn: 0.25 with 200 hidden units and a view starting at 0 puts the
  // content's low edge at -50. The value is not clamped, so one outside 0 to 1 places the content
  // beyond the edge.
  const float contentMin = view.Min()[axis] - value * hidden;
  glm::vec2 position = content->AnchoredPosition();
  const float target = position[axis] + contentMin - bounds.Min()[axis];
  if (std::abs(position[axis] - target) > 0.01f) {
    position[axis] = target;
    content->SetAnchoredPosition(position);
  }
  // Otherwise leftover inertia would carry the content away from the position just set.
  mVelocity[axis] = 0;
}

glm::vec2 ScrollRect::OffsetAfter(glm::vec2 delta) const {
  glm::vec2 offset{0.0f};
  if (mMovementType == ScrollMovementType::Unrestricted) return offset;
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  const glm::vec2 low = content.Min() + delta;
  const glm::vec2 high = content.Max() + delta;
  if (mHorizontal) {
    // ContentBounds is never smaller than the view, so at most one edge per axis can be inside it.
    // For a view from 0 to 100 and a content from -50 to 250 moved by 70, the low edge lands at 20
    // and the offset is -20.
    if (low.x > view.Min().x) {
      offset.x = view.Min().x - low.x;
    } else if (high.x < view.Max().x) {
      offset.x = view.Max().x - high.x;
    }
  }
  if (mVertical) {
    if (high.y < view.Max().y) {
      offset.y = view.Max().y - high.y;
    } else if (low.y > view.Min().y) {
      offset.y = view.Min().y - low.y;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
  const auto content = GetContent();
  if (!content) return;
  const glm::vec2 current = content->AnchoredPosition();
  // A locked axis keeps its present position whatever the caller worked out for it.
  if (!mHorizontal) position.x = current.x;
  if (!mVertical) position.y = current.y;
  if (position != current) content->SetAnchoredPosition(position);
}

glm::vec2 ScrollRect::LocalPointerPosition(glm::vec2 screenPoint) const {
  const auto viewport = GetViewport();
  if (!viewport) return screenPoint;
  const RectTransform::ScreenFrame view = viewport->Frame();
  return (screenPoint - view.origin) / SafeScale(view.scale);
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  const auto content = GetContent();
  if (!IsActiveAndEnabled() || !content) return;
  mVelocity = glm::vec2(0.0f);
  // OnDrag measures from this pair of starting points rather than adding up steps, so clamping or
  // rubber resistance in one event does not build up in the next.
  mPointerStart = LocalPointerPosition(eventData.position);
  mContentStart = content->AnchoredPosition();
  mDragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  const auto content = GetContent();
  // The drag flag also rejects events whose start was refused, or that continue after OnDisable
  // ended the drag.
  if (!mDragging || !IsActiveAndEnabled() || !content) return;
  glm::vec2 position = mContentStart + LocalPointerPosition(eventData.position) - mPointerStart;
  const glm::vec2 offset = OffsetAfter(position - content->AnchoredPosition());
  // Puts the content right at the edge first, where Clamped leaves it. Elastic then gives back a
  // damped part of the pull: an offset of -100 in a view of 100 ends about 35.5 units past the
  // edge.
  position += offset;
  if (mMovementType == ScrollMovementType::Elastic) {
    const glm::vec2 viewSize = ViewBounds().Size();
    for (int axis = 0; axis < 2; ++axis) {
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
  (void)eventData;
  // The velocity is left alone, so that LateUpdate can carry on with it as inertia.
  mDragging = false;
}

void ScrollRect::OnEnable() {
  // Makes the next LateUpdate report the position even if nothing moved, and keeps the time spent
  // disabled out of the velocity estimate.
  mHasPrevious = false;
}

void ScrollRect::OnDisable() {
  mDragging = false;
  mVelocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  const auto content = GetContent();
  if (!content) return;
  const float deltaTime = DeltaTime();
  // With no extra move this is how far the content lies outside the view now.
  const glm::vec2 offset = OffsetAfter(glm::vec2(0.0f));
  if (!mDragging && deltaTime > 0 && (offset != glm::vec2(0.0f) || mVelocity != glm::vec2(0.0f))) {
    glm::vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Chosen per axis, so one axis can spring back while the other glides. Coming before the
      // inertia test, the spring works with inertia switched off too.
      if (mMovementType == ScrollMovementType::Elastic && offset[axis] != 0) {
        float speed = mVelocity[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                    mElasticity, deltaTime);
        if (std::abs(speed) < kRestingSpeed) speed = 0;
        mVelocity[axis] = speed;
      } else if (mInertia) {
        // Raising the rate to the elapsed time makes the slowdown independent of the frame rate:
        // at 0.135, two steps of half a second keep about 0.367 each, together 0.135.
        mVelocity[axis] *= std::pow(mDecelerationRate, deltaTime);
        if (std::abs(mVelocity[axis]) < kRestingSpeed) mVelocity[axis] = 0;
        position[axis] += mVelocity[axis] * deltaTime;
      } else {
        mVelocity[axis] = 0;
      }
    }
    if (mMovementType == ScrollMovementType::Clamped) {
      position += OffsetAfter(position - content->AnchoredPosition());
    }
    SetContentPosition(position);
  }
  if (mDragging && mInertia && deltaTime > 0 && mHasPrevious) {
    // Must run before RememberState overwrites the previous position. The blend weight is ten
    // times the frame time, 0.2 for a frame of 0.02 seconds, which smooths jitter; holding the
    // pointer still lets the velocity fade before release.
    const glm::vec2 moved = (content->AnchoredPosition() - mPreviousPosition) / deltaTime;
    mVelocity = glm::mix(mVelocity, moved, std::min(1.0f, deltaTime * 10.0f));
  }
  // Comparing the bounds as well catches a resized content or viewport whose anchored position
  // stayed the same.
  const bool changed = !mHasPrevious || content->AnchoredPosition() != mPreviousPosition ||
                       ContentBounds() != mPreviousContentBounds ||
                       ViewBounds() != mPreviousViewBounds;
  if (changed) {
    // Stored before the listeners run, so a listener that moves the content is noticed as a new
    // change in the next LateUpdate.
    RememberState();
    mOnValueChanged.Invoke(GetNormalizedPosition());
  }
}

void ScrollRect::RememberState() {
  const auto content = GetContent();
  mPreviousPosition = content ? content->AnchoredPosition() : glm::vec2(0.0f);
  mPreviousContentBounds = ContentBounds();
  mPreviousViewBounds = ViewBounds();
  mHasPrevious = true;
}

// Needed because the copy constructor takes over both references unchanged.
void ScrollRect::RemapReferences(const CloneMap& map) {
  map.Remap(mContent);
  map.Remap(mViewport);
}

void ScrollRect::Fields(RecordFields<ScrollRect>& fields) {
  fields.Field("content", &ScrollRect::mContent)
      .Field("viewport", &ScrollRect::mViewport)
      .Field("horizontal", &ScrollRect::mHorizontal)
      .Field("vertical", &ScrollRect::mVertical)
      .Field("movementType", &ScrollRect::mMovementType)
      .Field("elasticity", &ScrollRect::mElasticity)
      .Field("inertia", &ScrollRect::mInertia)
      .Field("decelerationRate", &ScrollRect::mDecelerationRate);
}

}  // namespace Engine
