#pragma once
// One call into Lua from C++, under a message handler that records the traceback; a Lua error
// becomes a ScriptError carrying the message and that traceback. The scope owns the stack from
// where it began: leaving it, normally or by an exception, puts the stack back.
//
// Calls run on the domain's caller thread. When no other call is under way that thread is idle
// with its message handler at index 1 and room for a few values, so a call pushes nothing but
// the function and its arguments. A call made while another runs (from a bound function, a
// finalizer) pushes its own handler after making room.

#include <lua.hpp>

#include "engine/script/conversion_error.h"
#include "engine/script/domain_link.h"
#include "engine/script/script_error.h"
#include "engine/script/stack_fwd.h"

namespace Engine::Script {

class ProtectedCall {
 public:
  // Room for the function and `argumentCount` arguments; ScriptError when the domain is closed
  // or the stack cannot grow.
  ProtectedCall(DomainLink& link, int argumentCount) : mLink(link) {
    if (link.caller == nullptr) throw ScriptError("call into a closed script domain");
    mState = link.caller;
    if (link.callDepth++ == 0 && argumentCount + 2 <= LUA_MINSTACK) {
      mBase = 1;
      mHandler = 1;
    } else {
      Nested(argumentCount);
    }
  }
  ~ProtectedCall() {
    lua_settop(mState, mBase);
    --mLink.callDepth;
  }
  ProtectedCall(const ProtectedCall&) = delete;
  ProtectedCall& operator=(const ProtectedCall&) = delete;

  // Where to push the function and its arguments.
  lua_State* State() const { return mState; }

  // Calls the function pushed with its arguments; afterwards `resultCount` results sit on top.
  // ScriptError for a Lua error.
  void Run(int argumentCount, int resultCount) {
    if (lua_pcall(mState, argumentCount, resultCount, mHandler) != LUA_OK) Fail();
  }

  // The first result as R; ScriptError when it is not one.
  template <class R>
  R Result() const {
    try {
      return Stack<R>::Check(mState, -1);
    } catch (const ConversionError& error) {
      BadResult(error);
    }
  }

  // Turns the error value into {message, traceback}; runs inside Lua's error handling.
  static int MessageHandler(lua_State* state);

 private:
  void Nested(int argumentCount);
  [[noreturn]] void Fail() const;
  [[noreturn]] static void BadResult(const ConversionError& error);

  DomainLink& mLink;
  lua_State* mState;
  int mBase;
  int mHandler;
};

}  // namespace Engine::Script
