#include "game/bindings/binding_list.h"
#include "game/visual/render_texture_provider.h"

namespace Game::Bindings {

void BindRenderTextureProvider(Bindings& bindings) {
  bindings.Class<RenderTextureProvider>()
      .Method("GetMaterial", &RenderTextureProvider::GetMaterial, {"prefabName", "animationName"})
      .Property("PrefabInstance", &RenderTextureProvider::GetPrefabInstance);
}

}  // namespace Game::Bindings
