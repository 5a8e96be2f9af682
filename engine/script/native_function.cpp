/*
 * Turns a C++ callable into a Lua function: Push stores it in a userdata that the closure holds as
 * its upvalue, Call runs it, and Collect destroys it when Lua collects the userdata.
 */
#include "engine/script/detail/native_function.h"

#include <memory>
#include <new>
#include <utility>

#include "engine/script/conversion_error.h"

namespace Engine::Script {

namespace {

constexpr const char* kMetatable = "Engine.Script.NativeFunction";

int Collect(lua_State* state) {
  std::destroy_at(static_cast<NativeFunction::Callable*>(lua_touserdata(state, 1)));
  return 0;
}

int Call(lua_State* state) {
  const auto& callable =
      *static_cast<const NativeFunction::Callable*>(lua_touserdata(state, lua_upvalueindex(1)));
  const int results = callable(state);
  // A negative count means that an error message is on top. It is raised only here, once the
  // callable's own locals are gone: "main:12: " and "bad" become "main:12: bad".
  if (results >= 0) return results;
  luaL_where(state, 1);
  lua_insert(state, -2);
  lua_concat(state, 2);
  return lua_error(state);
}

}  // namespace

void NativeFunction::Push(lua_State* state, Callable callable) {
  if (!lua_checkstack(state, 3)) throw ConversionError("Lua stack overflow");
  void* memory = lua_newuserdatauv(state, sizeof(Callable), 0);
  new (memory) Callable(std::move(callable));
  // __gc must be set before lua_setmetatable, or Lua would not mark the userdata for finalization.
  if (luaL_newmetatable(state, kMetatable)) {
    lua_pushcfunction(state, &Collect);
    lua_setfield(state, -2, "__gc");
  }
  lua_setmetatable(state, -2);
  lua_pushcclosure(state, &Call, 1);
}

}  // namespace Engine::Script
