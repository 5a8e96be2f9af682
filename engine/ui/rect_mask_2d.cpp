/*
 * Works out which part of the screen masks leave visible. Each mask shrinks its object's frame by
 * the padding and converts the result to a screen rectangle; ClipOf walks up the transforms and
 * narrows the clip with every live mask it meets.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>

#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Engine::RectMask2D, "Engine.RectMask2D", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::RectMask2D)

namespace Engine {

Rect RectMask2D::ClipRectIn(const RectTransform::ScreenFrame& frame) const {
  RectTransform::ScreenFrame padded = frame;
  padded.rect.x += mPadding.x;
  padded.rect.y += mPadding.y;
  // Width 100 with left 10 and right 20 leaves 70, starting 10 further in; padding larger than the
  // size leaves 0, not a negative width.
  padded.rect.width = std::max(0.0f, frame.rect.width - mPadding.x - mPadding.z);
  padded.rect.height = std::max(0.0f, frame.rect.height - mPadding.y - mPadding.w);
  return padded.ScreenRect();
}

Rect RectMask2D::ClipRect() const {
  const SceneObject* object = GetSceneObject();
  return ClipRectIn(object ? RectTransform::FrameOf(*object) : RectTransform::ScreenFrame{});
}

std::optional<Rect> RectMask2D::ClipOf(const SceneObject& object) {
  std::optional<Rect> clip;
  for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
    const SceneObject* holder = at->GetSceneObject();
    auto mask = holder ? holder->GetComponent<RectMask2D>() : nullptr;
    if (!mask || !mask->IsActiveAndEnabled()) continue;
    const Rect rect = mask->ClipRect();
    // The first mask sets the clip, so an unset result means no mask, unlike an empty rectangle,
    // which hides everything.
    clip = clip ? Intersect(*clip, rect) : rect;
  }
  return clip;
}

Rect RectMask2D::Intersect(const Rect& a, const Rect& b) {
  const glm::vec2 low = glm::max(a.Min(), b.Min());
  // Raising high to low keeps FromCorners from returning the gap between separate rectangles:
  // 0..10 and 20..30 give 20..20.
  const glm::vec2 high = glm::max(low, glm::min(a.Max(), b.Max()));
  return Rect::FromCorners(low, high);
}

void RectMask2D::Awake() {
  if (!GetSceneObject()->GetComponent<RectTransform>()) {
    GetSceneObject()->AddComponent<RectTransform>();
  }
}

void RectMask2D::Fields(RecordFields<RectMask2D>& fields) {
  fields.Field("padding", &RectMask2D::mPadding);
}

}  // namespace Engine
