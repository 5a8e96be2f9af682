#pragma once
// Clips what lies below its object to its object's rectangle, shrunk by a padding (left, bottom,
// right, top in the rectangle's local units): drawing is cut at the edge and pointers outside it
// reach nothing below it. Masks inside masks clip to the overlap of their rectangles. A scroll
// view's viewport holds one, so that content scrolled out of view is neither drawn nor hit.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>

#include "engine/scene/component_of.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

class SceneObject;
template <class T>
class RecordFields;

class RectMask2D final : public ComponentOf<RectMask2D> {
  ENGINE_OBJECT(RectMask2D)

 public:
  RectMask2D() = default;
  RectMask2D(const RectMask2D&) = default;

  const glm::vec4& GetPadding() const { return mPadding; }
  void SetPadding(const glm::vec4& padding) { mPadding = padding; }

  // Its clipping rectangle on the screen when its object's frame is `frame`.
  Rect ClipRectIn(const RectTransform::ScreenFrame& frame) const;
  // Its clipping rectangle on the screen, through its object's parents.
  Rect ClipRect() const;

  // The screen rectangle that the live masks at and above `object` leave visible, or nothing
  // when no mask clips it.
  static std::optional<Rect> ClipOf(const SceneObject& object);
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  static Rect Intersect(const Rect& a, const Rect& b);

  static void Fields(RecordFields<RectMask2D>& fields);

 protected:
  void Awake() override;

 private:
  glm::vec4 mPadding{0.0f};
};

}  // namespace Engine
