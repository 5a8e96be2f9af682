#pragma once
// A tapped prop that plays its object's animator clip once per tap: at wake it remembers the
// clip that is playing and starts it from its start, running when AwakePlay, paused otherwise;
// each Play starts that clip again at speed 1. Without an animator it does nothing.

#include "game/props/scene_prop_animation_base.h"
#include "engine/anim/animator.h"
#include "engine/scene/component_of.h"

namespace Game {

class ScenePropAnimationPlayOnce final : public Engine::ComponentOf<ScenePropAnimationPlayOnce, ScenePropAnimationBase> {
  ENGINE_OBJECT(ScenePropAnimationPlayOnce)

 public:
  ScenePropAnimationPlayOnce() = default;
  ScenePropAnimationPlayOnce(const ScenePropAnimationPlayOnce& other) : ComponentOf(other) {}

  void Play() override;

  static void Fields(Engine::RecordFields<ScenePropAnimationPlayOnce>& fields);

 protected:
  void SetUp() override;

 private:
  std::shared_ptr<Engine::Animator> _animator;
  std::int32_t _clip = 0;
};

}  // namespace Game
