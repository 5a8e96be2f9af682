#pragma once
// A tapped prop that switches its object's particle effect on and off: at wake the effect plays
// when AwakePlay and is stopped otherwise; each Play stops a playing effect and plays a stopped
// one. Without a particle effect it does nothing.

#include <memory>

#include "engine/render/particle_system.h"
#include "engine/scene/component_of.h"
#include "game/props/scene_prop_animation_base.h"

namespace Game {

class ScenePropEffectShowAndHide final
    : public Engine::ComponentOf<ScenePropEffectShowAndHide, ScenePropAnimationBase> {
  ENGINE_OBJECT(ScenePropEffectShowAndHide)

 public:
  ScenePropEffectShowAndHide() = default;
  ScenePropEffectShowAndHide(const ScenePropEffectShowAndHide& other) : ComponentOf(other) {}

  void Play() override;

  static void Fields(Engine::RecordFields<ScenePropEffectShowAndHide>& fields);

 protected:
  void SetUp() override;

 private:
  std::shared_ptr<Engine::ParticleSystem> _effect;
};

}  // namespace Game
