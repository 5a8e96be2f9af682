#pragma once
// Internal to engine/script. A native callback handed to the script: a Lua function that owns
// the callable and calls it. The callable reads its arguments from the stack and pushes its
// results (returning their count), or pushes a message and returns -1; the Lua error is raised
// after it has returned, when no C++ object of it is left on the way.

#include <functional>
#include <lua.hpp>

namespace Engine::Script {

class NativeFunction {
 public:
  using Callable = std::function<int(lua_State*)>;

  NativeFunction() = delete;

  static void Push(lua_State* state, Callable callable);
};

}  // namespace Engine::Script
