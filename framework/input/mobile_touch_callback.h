#pragma once
// Makes a scene object tappable: TouchEventHandler calls CallBack when a tap picks a collider of
// this object. Scene props add their behaviour to it.

#include "engine/core/multicast_delegate.h"
#include "engine/scene/component_of.h"

namespace Framework {

class MobileTouchCallback final : public Engine::ComponentOf<MobileTouchCallback> {
  ENGINE_OBJECT(MobileTouchCallback)

 public:
  using Callback = Engine::MulticastDelegate<void()>;

  MobileTouchCallback() = default;
  // A copy starts with no callback: the original's callbacks act on the original's object, and
  // the copy's props add their own when they wake.
  MobileTouchCallback(const MobileTouchCallback& other)
      : Engine::ComponentOf<MobileTouchCallback>(other) {}

  Callback CallBack;
};

}  // namespace Framework
