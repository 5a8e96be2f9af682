#pragma once
// A prop that reacts to taps: when it wakes it adds its Play to the touch callback of its object
// (a MobileTouchCallback must be there) and, with an Id other than 0, the script's handler for
// that id after it (ScenePropAnimationManager); when it is destroyed it takes Play out again.
// Subclasses extend the set-up and say what Play does; AwakePlay is their state right after
// waking.

#include <cstdint>
#include <memory>

#include "engine/core/delegate.h"
#include "engine/scene/component.h"

namespace Engine {
template <class T>
class RecordFields;
}

namespace Framework {
class MobileTouchCallback;
}

namespace Game {

class ScenePropAnimationBase : public Engine::Component {
  ENGINE_OBJECT(ScenePropAnimationBase)

 public:
  std::int32_t Id = 0;
  bool AwakePlay = false;

  virtual void Play() = 0;

  static void Fields(Engine::RecordFields<ScenePropAnimationBase>& fields);

 protected:
  ScenePropAnimationBase() = default;
  ScenePropAnimationBase(const ScenePropAnimationBase& other)
      : Component(other), Id(other.Id), AwakePlay(other.AwakePlay) {}

  void Awake() final { SetUp(); }
  void OnDestroy() final { TearDown(); }
  // Each subclass runs this first.
  virtual void SetUp();
  virtual void TearDown();

 private:
  std::shared_ptr<Framework::MobileTouchCallback> mTouch;
  Engine::Delegate<void()> mPlay;
};

}  // namespace Game
