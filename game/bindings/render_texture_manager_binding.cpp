#include <memory>

#include "game/bindings/binding_list.h"
#include "game/visual/render_texture_manager.h"

namespace Game::Bindings {

void BindRenderTextureManager(Bindings& bindings) {
  bindings.Class<RenderTextureManager>()
      .StaticProperty("Instance",
                      [] {
                        RenderTextureManager* manager = RenderTextureManager::Instance();
                        return manager ? std::static_pointer_cast<RenderTextureManager>(
                                             manager->shared_from_this())
                                       : nullptr;
                      })
      .Method("GetMaterial", &RenderTextureManager::GetMaterial, {"modelName", "animationName"})
      .Method("DisableAll", &RenderTextureManager::DisableAll);
}

}  // namespace Game::Bindings
