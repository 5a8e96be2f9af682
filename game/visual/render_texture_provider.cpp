/*
 * Shows a pooled model under the rig. GetMaterial swaps the pool instance and returns the display
 * material without waiting; the pool's callback later leads to ShowModel, which parents the model
 * and starts its animation.
 */
#include "game/visual/render_texture_provider.h"

#include "engine/anim/animator.h"
#include "engine/assets/field_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/res/prefab_pool.h"

ENGINE_REGISTER(Game::RenderTextureProvider, "Game.RenderTextureProvider", Game,
                .Base<Engine::Component>())
ENGINE_FIELDS(Game::RenderTextureProvider)

namespace Game {

std::shared_ptr<Engine::Material> RenderTextureProvider::GetMaterial(
    const std::string& prefabName, const std::string& animationName) {
  if (mPrefabInstance) mPrefabInstance->Release();
  // The callback can run after the rig is gone, so it holds the rig weakly and checks IsDestroyed
  // too, since a destroyed component may still be referenced.
  const std::weak_ptr<RenderTextureProvider> self =
      std::static_pointer_cast<RenderTextureProvider>(shared_from_this());
  mPrefabInstance = Framework::PrefabPool::CreateInstance(prefabName, [self, animationName] {
    if (const auto provider = self.lock(); provider && !provider->IsDestroyed()) {
      provider->ShowModel(animationName);
    }
  });
  return mMaterial;
}

void RenderTextureProvider::ShowModel(const std::string& animationName) const {
  Engine::Transform* model = mPrefabInstance ? mPrefabInstance->Transform() : nullptr;
  if (!model) return;
  // False keeps the model's local placement relative to the rig instead of its world placement.
  model->SetParent(GetTransform(), false);
  // The search starts at the rig's object, so the model must be parented before it.
  const auto animator = GetSceneObject()->GetComponentInChildren<Engine::Animator>();
  if (animator) animator->Play(Engine::Animator::StringToHash(animationName), 0);
}

void RenderTextureProvider::OnDestroy() {
  // Gives the model back to the pool when the rig goes.
  if (mPrefabInstance) mPrefabInstance->Release();
  mPrefabInstance.reset();
}

void RenderTextureProvider::Fields(Engine::RecordFields<RenderTextureProvider>& fields) {
  fields.Field("material", &RenderTextureProvider::mMaterial);
}

}  // namespace Game
