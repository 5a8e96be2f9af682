/*
 * Paints what a camera sees of the scene: sprites, meshes and particles. Paint first gathers
 * everything into mPlaced, each entry holding its quad on the screen and its sorting keys, then
 * sorts the list and draws from back to front. The three kinds share one list so that they can
 * overlap in the right order. Its entries point at live components, so the list is meaningful just
 * during one Paint, and each call refills it.
 */
#include "engine/render/detail/scene_painter.h"

#include <algorithm>

#include "engine/physics/camera.h"
#include "engine/render/detail/painter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"

namespace Engine {

// Projects three corners of a flat rectangle in the object's space and stores the edges between
// them. The fourth corner follows from these, so the quad is a parallelogram even under a
// perspective camera. Returns false when the rectangle is not to be drawn.
bool ScenePainter::Place(const Camera& camera, const Transform& transform, glm::vec3 topLeft,
                         float width, float height, Placed& placed) {
  const glm::vec3 corner = camera.WorldToScreenPoint(transform.TransformPoint(topLeft));
  const glm::vec3 across =
      camera.WorldToScreenPoint(transform.TransformPoint(topLeft + glm::vec3(width, 0.0f, 0.0f)));
  const glm::vec3 below =
      camera.WorldToScreenPoint(transform.TransformPoint(topLeft - glm::vec3(0.0f, height, 0.0f)));
  const float nearest = std::min({corner.z, across.z, below.z});
  const float farthest = std::max({corner.z, across.z, below.z});
  // A rectangle with one of these corners beyond a clip plane is dropped whole, not cut at the
  // plane.
  if (nearest < camera.GetNearClipPlane() || farthest > camera.GetFarClipPlane()) return false;
  // Depth is taken at the object's position, not at a corner, so a system's particles all share
  // one depth and are ordered by `part`.
  placed.depth = camera.WorldToScreenPoint(transform.Position()).z;
  placed.quad = {glm::vec2(corner), glm::vec2(across) - glm::vec2(corner),
                 glm::vec2(below) - glm::vec2(corner)};
  return true;
}

void ScenePainter::PlaceSprites(const Camera& camera) {
  for (const SpriteRenderer* renderer : SpriteRenderer::AllRenderers()) {
    const Sprite* sprite = renderer->GetSprite().get();
    const Transform* transform = renderer->GetTransform();
    if (!sprite || !sprite->GetTexture() || !transform) continue;
    const glm::vec4& rect = sprite->GetRect();
    const glm::vec2 pivot = sprite->GetPivot();
    const float unit = 1.0f / SpriteRenderer::kPixelsPerUnit;
    // The pivot is a fraction of the sprite that falls on the object's position, with y counted
    // from the top. A pivot of (0.5, 1) puts the top edge one full height above the position, so
    // the sprite stands on it.
    const glm::vec3 topLeft(-pivot.x * rect.z * unit, pivot.y * rect.w * unit, 0.0f);
    Placed placed{
        renderer, nullptr, nullptr, renderer->GetSortingOrder(), 0.0f, renderer->LiveSequence(),
        0,        1.0f,    {}};
    if (!Place(camera, *transform, topLeft, rect.z * unit, rect.w * unit, placed)) continue;
    // Must follow Place, which returns whole edges: an edge of 128 screen pixels for a sprite 64
    // wide becomes 2 per sprite pixel.
    placed.quad.right /= rect.z;  // DrawAffine takes the offsets of one sprite pixel
    placed.quad.down /= rect.w;
    mPlaced.push_back(placed);
  }
}

void ScenePainter::PlaceMeshes(const Camera& camera) {
  for (const MeshRenderer* renderer : MeshRenderer::AllRenderers()) {
    const Transform* transform = renderer->GetTransform();
    const glm::vec2 size = renderer->GetSize();
    // Written as !(size > 0) so that a NaN size is skipped along with zero and negative ones.
    if (!renderer->GetSharedMaterial() || !transform || !(size.x > 0) || !(size.y > 0)) continue;
    Placed placed{
        nullptr, renderer, nullptr, renderer->GetSortingOrder(), 0.0f, renderer->LiveSequence(),
        0,       1.0f,     {}};
    const glm::vec3 topLeft(-size.x / 2, size.y / 2, 0.0f);
    if (Place(camera, *transform, topLeft, size.x, size.y, placed)) mPlaced.push_back(placed);
  }
}

// Each particle is a square of the start size centred on its place; the sprite, when there is
// one, is stretched over it.
void ScenePainter::PlaceParticles(const Camera& camera) {
  for (const ParticleSystem* system : ParticleSystem::AllSystems()) {
    const Transform* transform = system->GetTransform();
    const float size = system->GetStartSize();
    if (!transform || !system->IsPlaying() || !(size > 0)) continue;
    // Numbers the particles in the order visited, oldest first, counting those that Place turns
    // down. It is the last sorting key, so newer particles cover older ones.
    std::uint32_t part = 0;
    system->VisitParticles([&](const ParticleSystem::Particle& particle) {
      Placed placed{
          nullptr, nullptr,       system, system->GetSortingOrder(), 0.0f, system->LiveSequence(),
          part++,  particle.fade, {}};
      const glm::vec3 topLeft = particle.position + glm::vec3(-size / 2, size / 2, 0.0f);
      if (Place(camera, *transform, topLeft, size, size, placed)) mPlaced.push_back(placed);
    });
  }
}

void ScenePainter::DrawParticle(Painter& painter, const Placed& placed) {
  const ParticleSystem& system = *placed.effect;
  glm::vec4 color = system.GetColor();
  // The fade scales the colour's own alpha: a half-transparent effect starts at 0.5 and reaches
  // 0.25 halfway through a particle's life.
  color.a *= placed.fade;
  const Sprite* sprite = system.GetSprite().get();
  if (!sprite || !sprite->GetTexture()) {
    painter.FillQuad(placed.quad.origin, placed.quad.right, placed.quad.down, color);
    return;
  }
  const glm::vec4& rect = sprite->GetRect();
  // The quad still holds whole edges here, unlike a placed sprite's, so they are divided by the
  // sprite's size now.
  painter.DrawAffine(*sprite, placed.quad.origin, placed.quad.right / rect.z,
                     placed.quad.down / rect.w, color);
}

void ScenePainter::DrawMesh(Painter& painter, const MeshRenderer& mesh, const Quad& quad) {
  const Material& material = *mesh.GetSharedMaterial();
  // A material without the colour property is drawn white, which leaves the texture's colours as
  // they are.
  const glm::vec4 color = material.HasColor(MeshRenderer::kColorProperty)
                              ? material.GetColor(MeshRenderer::kColorProperty)
                              : glm::vec4(1.0f);
  std::shared_ptr<Texture> texture = material.GetTexture(MeshRenderer::kTextureProperty);
  if (!texture || texture->GetWidth() == 0) {
    painter.FillQuad(quad.origin, quad.right, quad.down, color);
    return;
  }
  // The size is read before the texture pointer is moved into the sprite below; afterwards
  // `texture` is empty.
  const float width = static_cast<float>(texture->GetWidth());
  const float height = static_cast<float>(texture->GetHeight());
  // A temporary sprite covering the whole texture lets meshes use DrawAffine. It lives just for
  // this call.
  const Sprite whole(std::move(texture), {0.0f, 0.0f, width, height}, {0.5f, 0.5f}, {});
  painter.DrawAffine(whole, quad.origin, quad.right / width, quad.down / height, color);
}

void ScenePainter::Paint(Painter& painter, const Camera& camera) {
  mPlaced.clear();
  PlaceSprites(camera);
  PlaceMeshes(camera);
  PlaceParticles(camera);
  // Lower sorting order is painted first, then the farther object, then the one that went live
  // earlier, then the older particle. Whatever comes later covers what came before, so with equal
  // orders an object at depth 5 is painted over one at depth 10.
  std::sort(mPlaced.begin(), mPlaced.end(), [](const Placed& a, const Placed& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.sequence != b.sequence) return a.sequence < b.sequence;
    return a.part < b.part;
  });
  for (const Placed& placed : mPlaced) {
    // Each entry has one of its three pointers set, by the Place method that made it, and that
    // decides how it is drawn.
    if (placed.effect) {
      DrawParticle(painter, placed);
    } else if (placed.sprite) {
      painter.DrawAffine(*placed.sprite->GetSprite(), placed.quad.origin, placed.quad.right,
                         placed.quad.down, placed.sprite->GetColor());
    } else {
      DrawMesh(painter, *placed.mesh, placed.quad);
    }
  }
}

}  // namespace Engine
