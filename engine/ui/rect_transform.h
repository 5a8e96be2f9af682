#pragma once
// The rectangle of a UI element, placed within its parent's rectangle. The anchors are fractions
// of the parent rectangle; when they coincide the element keeps its size (the size delta),
// otherwise it stretches with the parent by the distance between them plus the size delta. The
// pivot, a fraction of the element's own rectangle, is the point that sits at the anchored
// position from the anchors' reference point and about which it scales.
//
// A root canvas's rectangle is the screen. An element's screen rectangle follows the local scale
// of its own and its parents' Transforms; their local positions and rotations play no part (UI
// elements are placed by anchored position). An element with no rectangle above it is placed in
// a zero rectangle at the screen origin.

#include <glm/vec2.hpp>

#include "engine/scene/component_of.h"
#include "engine/ui/rect.h"

namespace Engine {

class SceneObject;
template <class T>
class RecordFields;

class RectTransform final : public ComponentOf<RectTransform> {
  ENGINE_OBJECT(RectTransform)

 public:
  // Where a rectangle sits on the screen: the screen position of its pivot, the pixels per unit
  // of its local space, and its rectangle in local units around the pivot.
  struct ScreenFrame {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    Rect rect;

    Rect ScreenRect() const;
  };

  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  glm::vec2 AnchorMin() const { return mAnchorMin; }
  void SetAnchorMin(glm::vec2 anchor) { mAnchorMin = anchor; }
  glm::vec2 AnchorMax() const { return mAnchorMax; }
  void SetAnchorMax(glm::vec2 anchor) { mAnchorMax = anchor; }
  glm::vec2 Pivot() const { return mPivot; }
  void SetPivot(glm::vec2 pivot) { mPivot = pivot; }
  glm::vec2 SizeDelta() const { return mSizeDelta; }
  void SetSizeDelta(glm::vec2 size) { mSizeDelta = size; }
  glm::vec2 AnchoredPosition() const { return mAnchoredPosition; }
  void SetAnchoredPosition(glm::vec2 position) { mAnchoredPosition = position; }

  // Gives the rectangle `size` units along an axis (0 x, 1 y) with its anchors as they are: the
  // size delta takes what the anchors' span in the parent does not give.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in its own local units, around the pivot.
  Rect LocalRect() const { return Frame().rect; }
  Rect ScreenRect() const { return Frame().ScreenRect(); }
  bool ContainsScreenPoint(glm::vec2 point) const { return ScreenRect().Contains(point); }

  // Its frame on the screen, through its parents.
  ScreenFrame Frame() const;
  // Its frame when its parent's frame is `parent`.
  ScreenFrame FrameIn(const ScreenFrame& parent) const;
  // The frame of an object's rectangle: that of a root canvas, of its RectTransform, or, for an
  // object without one, the frame of the nearest rectangle above it.
  static ScreenFrame FrameOf(const SceneObject& object);

  static void Fields(RecordFields<RectTransform>& fields);

 private:
  glm::vec2 mAnchorMin{0.5f};
  glm::vec2 mAnchorMax{0.5f};
  glm::vec2 mPivot{0.5f};
  glm::vec2 mSizeDelta{100.0f};
  glm::vec2 mAnchoredPosition{0.0f};
};

}  // namespace Engine
