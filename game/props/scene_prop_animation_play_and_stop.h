#pragma once
// A tapped prop that pauses and resumes its object's animator: at wake the clip that layer 0 is
// playing starts again from its start, running when AwakePlay, paused otherwise; each Play
// toggles the speed between 0 and 1. Without an animator it does nothing.

#include "game/props/scene_prop_animation_base.h"
#include "engine/anim/animator.h"
#include "engine/scene/component_of.h"

namespace Game {

class ScenePropAnimationPlayAndStop final : public Engine::ComponentOf<ScenePropAnimationPlayAndStop, ScenePropAnimationBase> {
  ENGINE_OBJECT(ScenePropAnimationPlayAndStop)

 public:
  ScenePropAnimationPlayAndStop() = default;
  ScenePropAnimationPlayAndStop(const ScenePropAnimationPlayAndStop& other) : ComponentOf(other) {}

  void Play() override;

  static void Fields(Engine::RecordFields<ScenePropAnimationPlayAndStop>& fields);

 protected:
  void SetUp() override;

 private:
  std::shared_ptr<Engine::Animator> _animator;
};

}  // namespace Game
