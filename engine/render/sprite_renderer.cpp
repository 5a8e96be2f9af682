/*
 * Keeps one list of the sprite renderers that are live, appended to on enabling and erased from on
 * disabling, and registers the component and its stored fields.
 */
#include "engine/render/sprite_renderer.h"

#include <vector>

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Engine::SpriteRenderer, "Engine.SpriteRenderer", Engine,
                .Base<Engine::Component>())
ENGINE_FIELDS(Engine::SpriteRenderer)

namespace Engine {

namespace {

std::vector<SpriteRenderer*>& LiveRenderers() {
  static std::vector<SpriteRenderer*> sRenderers;
  return sRenderers;
}

}  // namespace

std::span<SpriteRenderer* const> SpriteRenderer::AllRenderers() {
  return LiveRenderers();
}

void SpriteRenderer::OnEnable() {
  static std::uint64_t sSequence = 0;
  // Numbers start at 1 and are not reused, so a renderer enabled again gets a higher one, matching
  // its new place at the end of the list.
  mLiveSequence = ++sSequence;
  LiveRenderers().push_back(this);
}

void SpriteRenderer::OnDisable() {
  std::erase(LiveRenderers(), this);
}

void SpriteRenderer::Fields(RecordFields<SpriteRenderer>& fields) {
  fields.Field("sprite", &SpriteRenderer::mSprite)
      .Field("color", &SpriteRenderer::mColor)
      .Field("sortingOrder", &SpriteRenderer::mSortingOrder);
}

}  // namespace Engine
