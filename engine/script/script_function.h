#pragma once
// A Lua function held from C++, called protected: arguments are pushed by their C++ types, the
// first result is read back as R, and a Lua error becomes a ScriptError with the traceback.
// Also the bridge from a Lua function to Engine::Delegate, whose identity is the Lua function,
// so that handing the same function again yields an equal delegate.

#include <cstdint>
#include <lua.hpp>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/core/delegate.h"
#include "engine/core/value.h"
#include "engine/script/conversion_error.h"
#include "engine/script/delegate_shapes.h"
#include "engine/script/protected_call.h"
#include "engine/script/script_error.h"
#include "engine/script/script_object.h"
#include "engine/script/stack_fwd.h"

namespace Engine::Script {

class ScriptFunction {
 public:
  ScriptFunction() = default;
  explicit ScriptFunction(ScriptObjectPtr function) : mFunction(std::move(function)) {}

  explicit operator bool() const { return mFunction != nullptr; }
  const ScriptObjectPtr& Object() const { return mFunction; }
  // False once the domain is closed; calls then throw.
  bool IsAlive() const { return mFunction && mFunction->State() != nullptr; }

  // Calls with arguments converted by their C++ types and returns the first result as R.
  // ScriptError for a Lua error, a result that is not an R, or a closed domain.
  template <class R = void, class... A>
  R Call(A&&... args) const {
    if (!mFunction) throw ScriptError("call of an empty script function");
    return CallIn<R>(std::forward<A>(args)...);
  }
  // The same, except that a closed domain makes it do nothing (and return R{}).
  template <class R = void, class... A>
  R CallIfAlive(A&&... args) const {
    if (!IsAlive()) return R();
    return CallIn<R>(std::forward<A>(args)...);
  }
  // With dynamic values; the first result, or null when there is none.
  Value Invoke(std::span<const Value> args) const;
  // The same as a method of `self`, which comes first.
  Value InvokeOn(const ScriptObjectPtr& self, std::span<const Value> args) const;

 private:
  template <class R, class... A>
  R CallIn(A&&... args) const;
  Value InvokeWith(const ScriptObjectPtr& self, std::span<const Value> args) const;

  ScriptObjectPtr mFunction;
};

template <class R, class... A>
R ScriptFunction::CallIn(A&&... args) const {
  static_assert(!std::is_reference_v<R> && !std::is_same_v<R, std::string_view> &&
                    !std::is_same_v<R, const char*>,
                "script results are returned as values");
  constexpr int kCount = static_cast<int>(sizeof...(A));
  ProtectedCall call(mFunction->Link(), kCount);
  lua_State* state = call.State();
  mFunction->Push(state);
  (Pusher<A&&>::Push(state, args), ...);
  call.Run(kCount, std::is_void_v<R> ? 0 : 1);
  if constexpr (!std::is_void_v<R>) return call.Result<R>();
}

// The delegate for the Lua function at `index`, when its shape is registered with the domain
// (nil gives the empty delegate). Calls after the domain closed do nothing.
template <class R, class... A>
Delegate<R(A...)> MakeLuaDelegate(lua_State* state, int index) {
  if (lua_isnoneornil(state, index)) return {};
  if (lua_type(state, index) != LUA_TFUNCTION)
    throw ConversionError::Expected(state, index, "function");
  DelegateShapes::Require(state, DelegateShapes::KeyOf<R, A...>(), &DescribeShape<R, A...>);
  ScriptFunction function(ScriptObject::FromStack(state, index));
  const ScriptObject& target = *function.Object();
  return Delegate<R(A...)>::Foreign(
      [function](A... args) -> R { return function.CallIfAlive<R>(std::forward<A>(args)...); },
      target.DomainId(), reinterpret_cast<std::uintptr_t>(target.Identity()));
}

}  // namespace Engine::Script

#include "engine/script/stack.h"  // the conversions that the templates above instantiate
