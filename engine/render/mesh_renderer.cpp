/*
 * Keeps the list of enabled mesh renderers, which the enable and disable hooks maintain, and lets
 * a renderer swap a shared material for a private clone.
 */
#include "engine/render/mesh_renderer.h"

#include <vector>

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Engine::MeshRenderer, "Engine.MeshRenderer", Engine, .Base<Engine::Component>())
ENGINE_FIELDS(Engine::MeshRenderer)

namespace Engine {

namespace {

// Built on first use, so it is ready even for a renderer enabled during static initialisation.
std::vector<MeshRenderer*>& LiveRenderers() {
  static std::vector<MeshRenderer*> sRenderers;
  return sRenderers;
}

}  // namespace

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  mMaterial = std::move(material);
  mOwnsMaterial = false;
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() {
  if (mMaterial && !mOwnsMaterial) {
    mMaterial = mMaterial->Clone();
    mOwnsMaterial = true;
  }
  return mMaterial;
}

std::span<MeshRenderer* const> MeshRenderer::AllRenderers() {
  return LiveRenderers();
}

void MeshRenderer::OnEnable() {
  static std::uint64_t sSequence = 0;
  // A renderer enabled again gets a new number and goes to the end, so list order and sequence
  // agree; 0 is left for one not yet enabled.
  mLiveSequence = ++sSequence;
  LiveRenderers().push_back(this);
}

void MeshRenderer::OnDisable() {
  std::erase(LiveRenderers(), this);
}

void MeshRenderer::Fields(RecordFields<MeshRenderer>& fields) {
  fields.Field("sharedMaterial", &MeshRenderer::mMaterial)
      .Field("size", &MeshRenderer::mSize)
      .Field("sortingOrder", &MeshRenderer::mSortingOrder);
}

}  // namespace Engine
