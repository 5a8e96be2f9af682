#pragma once
// What a routine can wait for; each is used as `co_await Engine::WaitForSeconds{1.5};`.
// Except for WaitForEndOfFrame, a wait lasts at least until the next frame's routine step, which
// runs after Update and before LateUpdate.

#include "engine/scene/routine.h"

namespace Engine {

// Resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const { self.promise().WaitFrame(); }
  void await_resume() const noexcept {}
};

// Resume in the first frame whose scaled time is at least `seconds` later.
struct WaitForSeconds {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const { self.promise().WaitSeconds(seconds, false); }
  void await_resume() const noexcept {}
};

// The same on unscaled time, so it runs on while the time scale is 0.
struct WaitForSecondsRealtime {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const { self.promise().WaitSeconds(seconds, true); }
  void await_resume() const noexcept {}
};

// Resume at the end of this frame, after LateUpdate; from an end-of-frame step, at the next one.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle self) const { self.promise().WaitEndOfFrame(); }
  void await_resume() const noexcept {}
};

// Go on at once when the predicate holds, else test it in each frame's routine step. The
// predicate lives in the waiting routine's frame, so waiting allocates nothing.
template <class Predicate>
struct WaitUntil {
  Predicate predicate;
  bool await_ready() { return static_cast<bool>(predicate()); }
  void await_suspend(Routine::Handle self) { self.promise().WaitUntil(&Test, this); }
  void await_resume() const noexcept {}

 private:
  static bool Test(void* self) {
    return static_cast<bool>(static_cast<WaitUntil*>(self)->predicate());
  }
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

}  // namespace Engine
