#include "engine/render/scene_painter.h"

#include <algorithm>

#include "engine/physics/camera.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"

namespace Engine {

void ScenePainter::Paint(Painter& painter, const Camera& camera) {
  mPlaced.clear();
  for (const SpriteRenderer* renderer : SpriteRenderer::AllRenderers()) {
    const Sprite* sprite = renderer->GetSprite().get();
    const Transform* transform = renderer->GetTransform();
    if (!sprite || !sprite->GetTexture() || !transform) continue;
    const glm::vec4& rect = sprite->GetRect();
    const glm::vec2 pivot = sprite->GetPivot();
    const float unit = 1.0f / SpriteRenderer::kPixelsPerUnit;
    const glm::vec3 topLeft(-pivot.x * rect.z * unit, pivot.y * rect.w * unit, 0.0f);
    const glm::vec3 corner = camera.WorldToScreenPoint(transform->TransformPoint(topLeft));
    const glm::vec3 across = camera.WorldToScreenPoint(
        transform->TransformPoint(topLeft + glm::vec3(rect.z * unit, 0.0f, 0.0f)));
    const glm::vec3 below = camera.WorldToScreenPoint(
        transform->TransformPoint(topLeft - glm::vec3(0.0f, rect.w * unit, 0.0f)));
    const float nearest = std::min({corner.z, across.z, below.z});
    const float farthest = std::max({corner.z, across.z, below.z});
    if (nearest < camera.GetNearClipPlane() || farthest > camera.GetFarClipPlane()) continue;
    const float depth = camera.WorldToScreenPoint(transform->Position()).z;
    mPlaced.push_back({renderer, depth, glm::vec2(corner),
                       (glm::vec2(across) - glm::vec2(corner)) / rect.z,
                       (glm::vec2(below) - glm::vec2(corner)) / rect.w});
  }
  std::sort(mPlaced.begin(), mPlaced.end(), [](const Placed& a, const Placed& b) {
    if (a.renderer->GetSortingOrder() != b.renderer->GetSortingOrder()) {
      return a.renderer->GetSortingOrder() < b.renderer->GetSortingOrder();
    }
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.renderer->LiveSequence() < b.renderer->LiveSequence();
  });
  for (const Placed& placed : mPlaced) {
    painter.DrawAffine(*placed.renderer->GetSprite(), placed.origin, placed.right, placed.down,
                       placed.renderer->GetColor());
  }
}

}  // namespace Engine
