#include "engine/render/mesh_renderer.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

using Engine::MeshRenderer;

void BindMeshRenderer(Bindings& bindings) {
  bindings.Class<MeshRenderer>()
      .Property("sharedMaterial", &MeshRenderer::GetSharedMaterial,
                &MeshRenderer::SetSharedMaterial)
      .Property("material", &MeshRenderer::GetMaterial)
      .Property("sortingOrder", &MeshRenderer::GetSortingOrder, &MeshRenderer::SetSortingOrder);
}

}  // namespace Framework::HostBindings
