#pragma once
// The scene's set of view rigs (its RenderTextureProvider children), handed out in turn: each
// request shows a model in the next rig, cycling, and returns the material that displays it. A
// caller that keeps the material of an earlier request sees the model of a later one there once
// the rigs have gone round. The last manager created is the Instance.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/material.h"
#include "engine/scene/component_of.h"
#include "game/visual/render_texture_provider.h"

namespace Game {

class RenderTextureManager final : public Engine::ComponentOf<RenderTextureManager> {
  ENGINE_OBJECT(RenderTextureManager)

 public:
  RenderTextureManager() = default;
  RenderTextureManager(const RenderTextureManager& other) : ComponentOf(other) {}

  // Null when no manager lives.
  static RenderTextureManager* Instance();

  // Null without rigs.
  std::shared_ptr<Engine::Material> GetMaterial(const std::string& modelName,
                                                const std::string& animationName);
  void DisableAll();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<std::shared_ptr<RenderTextureProvider>> mProviders;
  std::size_t mCurrentRenderIndex = 0;
};

}  // namespace Game
