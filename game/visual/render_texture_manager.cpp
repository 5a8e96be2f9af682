/*
 * Hands out child view rigs in rotation. Awake publishes the manager, collects the providers among
 * its direct children and switches them off; each request then switches one on and passes the
 * model and animation names to it.
 */
#include "game/visual/render_texture_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(Game::RenderTextureManager, "Game.RenderTextureManager", Game,
                .Base<Engine::Component>())

namespace Game {

namespace {

RenderTextureManager*& TheInstance() {
  static RenderTextureManager* sInstance = nullptr;
  return sInstance;
}

}  // namespace

RenderTextureManager* RenderTextureManager::Instance() {
  return TheInstance();
}

void RenderTextureManager::Awake() {
  TheInstance() = this;
  const Engine::Transform* transform = GetTransform();
  for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
    auto provider =
        transform->GetChild(i)->GetSceneObject()->GetComponent<RenderTextureProvider>();
    // Children without a provider are skipped, so the rig index counts providers, not children.
    if (provider) mProviders.push_back(std::move(provider));
  }
  DisableAll();
}

void RenderTextureManager::OnDestroy() {
  // A manager that woke later may hold the slot by now; it must not be cleared then.
  if (TheInstance() == this) TheInstance() = nullptr;
}

std::shared_ptr<Engine::Material> RenderTextureManager::GetMaterial(
    const std::string& modelName, const std::string& animationName) {
  if (mProviders.empty()) return nullptr;
  const std::shared_ptr<RenderTextureProvider> provider = mProviders[mCurrentRenderIndex];
  // With three rigs the index runs 0, 1, 2, 0; the empty check above keeps the modulo from
  // dividing by zero.
  mCurrentRenderIndex = (mCurrentRenderIndex + 1) % mProviders.size();
  provider->GetSceneObject()->SetActive(true);
  return provider->GetMaterial(modelName, animationName);
}

void RenderTextureManager::DisableAll() {
  for (const auto& provider : mProviders) {
    if (!provider->IsDestroyed()) provider->GetSceneObject()->SetActive(false);
  }
}

}  // namespace Game
