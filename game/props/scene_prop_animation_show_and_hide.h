#pragma once
// A tapped prop that shows and hides its object's mesh: shown at wake when AwakePlay, hidden
// otherwise; each Play toggles it. Without a mesh renderer it does nothing.

#include "game/props/scene_prop_animation_base.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_of.h"

namespace Game {

class ScenePropAnimationShowAndHide final : public Engine::ComponentOf<ScenePropAnimationShowAndHide, ScenePropAnimationBase> {
  ENGINE_OBJECT(ScenePropAnimationShowAndHide)

 public:
  ScenePropAnimationShowAndHide() = default;
  ScenePropAnimationShowAndHide(const ScenePropAnimationShowAndHide& other) : ComponentOf(other) {}

  void Play() override;

  static void Fields(Engine::RecordFields<ScenePropAnimationShowAndHide>& fields);

 protected:
  void SetUp() override;

 private:
  std::shared_ptr<Engine::MeshRenderer> _mesh;
};

}  // namespace Game
