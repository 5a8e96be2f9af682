#pragma once
// One handler of the Android back key, pushed onto AndroidBackManager's stack. The manager gives
// it a handle when it is registered; registering the same handler again puts it on the stack a
// second time and gives it the new handle.

#include <utility>

#include "engine/core/delegate.h"
#include "engine/core/object.h"

namespace Framework {

class AndroidBackManager;

class AndroidBackAction final : public Engine::Object {
  ENGINE_OBJECT(AndroidBackAction)

 public:
  using Callback = Engine::Delegate<void()>;

  AndroidBackAction() = default;
  explicit AndroidBackAction(Callback action, bool enable = true)
      : Action(std::move(action)), Enable(enable) {}

  // What the back key does; an empty action does nothing.
  Callback Action;
  // A disabled handler on top of the stack swallows the back key.
  bool Enable = true;

  // The handle of the latest registration; 0 before the first.
  int HandleIndex() const { return mHandleIndex; }

 private:
  friend class AndroidBackManager;

  int mHandleIndex = 0;
};

}  // namespace Framework
