#pragma once
// A tapped prop that plays its object's particle effect: at wake the effect plays when
// AwakePlay and is stopped otherwise; each Play plays it (one that is playing goes on). Without
// a particle effect it does nothing.

#include <memory>

#include "engine/render/particle_system.h"
#include "engine/scene/component_of.h"
#include "game/props/scene_prop_animation_base.h"

namespace Game {

class ScenePropEffectPlayOnce final
    : public Engine::ComponentOf<ScenePropEffectPlayOnce, ScenePropAnimationBase> {
  ENGINE_OBJECT(ScenePropEffectPlayOnce)

 public:
  ScenePropEffectPlayOnce() = default;
  ScenePropEffectPlayOnce(const ScenePropEffectPlayOnce& other) : ComponentOf(other) {}

  void Play() override;

  static void Fields(Engine::RecordFields<ScenePropEffectPlayOnce>& fields);

 protected:
  void SetUp() override;

 private:
  std::shared_ptr<Engine::ParticleSystem> _effect;
};

}  // namespace Game
