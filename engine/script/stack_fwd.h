#pragma once
// Declarations of the conversion templates, for headers whose templates use them before
// stack.h defines them.

#include <lua.hpp>

#include "engine/core/delegate.h"

namespace Engine::Script {

template <class T>
struct Stack;
template <class A>
struct Pusher;
template <class R, class... A>
Delegate<R(A...)> MakeLuaDelegate(lua_State* state, int index);

}  // namespace Engine::Script
