#pragma once
// One view rig: a camera under it paints a render texture, which `material` displays. It shows
// one model at a time, an instance from the template pool parented under the rig with the
// template's own local placement, playing one animator state.

#include <memory>
#include <string>

#include "engine/assets/material.h"
#include "engine/scene/component_of.h"
#include "framework/res/prefab_instance.h"

namespace Engine {
template <class T>
class RecordFields;
}

namespace Game {

class RenderTextureProvider final : public Engine::ComponentOf<RenderTextureProvider> {
  ENGINE_OBJECT(RenderTextureProvider)

 public:
  RenderTextureProvider() = default;
  RenderTextureProvider(const RenderTextureProvider& other)
      : ComponentOf(other), mMaterial(other.mMaterial) {}

  // Gives the model shown before back to the pool, asks the pool for `prefabName` and returns
  // the rig's material at once; the model appears, playing `animationName` when an animator
  // under the rig has that state, once the pool has it ready.
  std::shared_ptr<Engine::Material> GetMaterial(const std::string& prefabName,
                                                const std::string& animationName);
  const std::shared_ptr<Engine::Material>& GetDisplayMaterial() const { return mMaterial; }
  void SetDisplayMaterial(std::shared_ptr<Engine::Material> material) {
    mMaterial = std::move(material);
  }
  const std::shared_ptr<Framework::PrefabInstance>& GetPrefabInstance() const {
    return mPrefabInstance;
  }

  static void Fields(Engine::RecordFields<RenderTextureProvider>& fields);

 protected:
  void OnDestroy() override;

 private:
  void ShowModel(const std::string& animationName) const;

  std::shared_ptr<Engine::Material> mMaterial;
  std::shared_ptr<Framework::PrefabInstance> mPrefabInstance;
};

}  // namespace Game
