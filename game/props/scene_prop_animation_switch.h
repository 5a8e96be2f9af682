#pragma once
// A tapped prop that steps through animator states: each Play plays the next name of
// AnimationNameList (wrapping round) when layer 0 has that state, at speed 1. At wake the first
// name plays from its start, running when AwakePlay, paused otherwise. Without names (warned) it
// plays the clip it found playing at wake; without an animator it does nothing.

#include "game/props/scene_prop_animation_base.h"
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/component_of.h"

namespace Game {

class ScenePropAnimationSwitch final : public Engine::ComponentOf<ScenePropAnimationSwitch, ScenePropAnimationBase> {
  ENGINE_OBJECT(ScenePropAnimationSwitch)

 public:
  ScenePropAnimationSwitch() = default;
  ScenePropAnimationSwitch(const ScenePropAnimationSwitch& other) : ComponentOf(other), AnimationNameList(other.AnimationNameList) {}

  void Play() override;
  std::vector<std::string> AnimationNameList;

  static void Fields(Engine::RecordFields<ScenePropAnimationSwitch>& fields);

 protected:
  void SetUp() override;

 private:
  std::shared_ptr<Engine::Animator> _animator;
  std::int32_t _clip = 0;
  std::size_t _mIndex = 0;
};

}  // namespace Game
