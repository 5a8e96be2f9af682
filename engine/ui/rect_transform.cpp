/*
 * Works out where a rectangle lies on the screen by recursion. FrameOf climbs through ParentFrame
 * until it meets a root canvas or runs out of parents, and each RectTransform on the way back
 * places itself with FrameIn. No result is stored here, so a query walks the hierarchy again and
 * sees the present anchors and scales.
 */
#include "engine/ui/rect_transform.h"

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"

ENGINE_REGISTER(Engine::RectTransform, "Engine.RectTransform", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::RectTransform)

namespace Engine {

namespace {

RectTransform::ScreenFrame ParentFrame(const SceneObject& object) {
  const Transform* parent = object.GetTransform().Parent();
  if (!parent || !parent->GetSceneObject()) return {};
  return RectTransform::FrameOf(*parent->GetSceneObject());
}

}  // namespace

Rect RectTransform::ScreenFrame::ScreenRect() const {
  return Rect::FromCorners(origin + scale * rect.Min(), origin + scale * rect.Max());
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const SceneObject* object = GetSceneObject();
  const glm::vec2 parentSize = object ? ParentFrame(*object).rect.Size() : glm::vec2(0.0f);
  // With a parent 200 wide and anchors at 0.25 and 0.75 the span gives 100, so a size of 150
  // leaves a delta of 50.
  mSizeDelta[axis] = size - parentSize[axis] * (mAnchorMax[axis] - mAnchorMin[axis]);
}

RectTransform::ScreenFrame RectTransform::Frame() const {
  const SceneObject* object = GetSceneObject();
  return object ? FrameOf(*object) : FrameIn({});
}

RectTransform::ScreenFrame RectTransform::FrameIn(const ScreenFrame& parent) const {
  const glm::vec2 parentMin = parent.rect.Min();
  const glm::vec2 parentSize = parent.rect.Size();
  const glm::vec2 anchorLow = parentMin + parentSize * mAnchorMin;
  const glm::vec2 anchorHigh = parentMin + parentSize * mAnchorMax;
  const glm::vec2 size = anchorHigh - anchorLow + mSizeDelta;
  // The pivot also picks the reference point between the anchors: with anchors at 50 and 150 and a
  // pivot of 0.25 that is 75, before the anchored position is added.
  const glm::vec2 pivotInParent = glm::mix(anchorLow, anchorHigh, mPivot) + mAnchoredPosition;

  glm::vec2 localScale{1.0f};
  if (const Transform* transform = GetTransform()) localScale = glm::vec2(transform->LocalScale());
  ScreenFrame frame;
  frame.origin = parent.origin + parent.scale * pivotInParent;
  frame.scale = parent.scale * localScale;
  // A width of 100 with a pivot of 0.25 runs from -25 to 75, which keeps the pivot at the local
  // origin.
  const glm::vec2 low = -mPivot * size;
  frame.rect = {low.x, low.y, size.x, size.y};
  return frame;
}

RectTransform::ScreenFrame RectTransform::FrameOf(const SceneObject& object) {
  // A canvas that is not a root falls through and is placed like any other element.
  if (auto canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
    return canvas->RootFrame();
  }
  if (auto rect = object.GetComponent<RectTransform>()) return rect->FrameIn(ParentFrame(object));
  return ParentFrame(object);
}

void RectTransform::Fields(RecordFields<RectTransform>& fields) {
  fields.Field("anchorMin", &RectTransform::mAnchorMin)
      .Field("anchorMax", &RectTransform::mAnchorMax)
      .Field("pivot", &RectTransform::mPivot)
      .Field("sizeDelta", &RectTransform::mSizeDelta)
      .Field("anchoredPosition", &RectTransform::mAnchoredPosition);
}

}  // namespace Engine
