#pragma once
// Checks that a function written on the raw Lua API leaves the stack as it promised: `delta`
// values more (or fewer) than it found. A mismatch is a bug in our code and asserts in debug
// builds. When the scope is left by an exception the stack is put back to where it was, so a
// throwing conversion never leaves stray values behind. A balanced scope costs one lua_gettop
// on leaving; only a mismatch asks whether an exception is on its way.

#include <cassert>
#include <exception>
#include <lua.hpp>

namespace Engine::Script {

class StackGuard {
 public:
  explicit StackGuard(lua_State* state, int delta = 0)
      : StackGuard(state, lua_gettop(state), delta) {}
  // For callers that know the top already.
  StackGuard(lua_State* state, int start, int delta)
      : mState(state),
        mStart(start),
        mExpected(start + delta),
        mExceptions(delta == 0 ? 0 : std::uncaught_exceptions()) {}

  ~StackGuard() {
    int top = lua_gettop(mState);
    if (top == mExpected && mExpected == mStart) return;
    if (std::uncaught_exceptions() > mExceptions) {
      lua_settop(mState, mStart);
      return;
    }
    assert(top == mExpected && "Lua stack left unbalanced");
  }

  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;

 private:
  lua_State* mState;
  int mStart;
  int mExpected;
  int mExceptions;
};

}  // namespace Engine::Script
