#include "engine/script/function_thunk.h"

namespace Engine::Script::Detail {

int RaiseError(lua_State* state) {
  // Level 1 is the script that called; property accessors are called from __index, one further.
  luaL_where(state, 1);
  if (lua_rawlen(state, -1) == 0) {
    lua_pop(state, 1);
    luaL_where(state, 2);
  }
  lua_insert(state, -2);
  lua_concat(state, 2);
  return lua_error(state);
}

void PushArgumentError(lua_State* state, const ArgumentError& error) {
  const char* name = lua_tostring(state, lua_upvalueindex(2));
  if (error.Position() == 0) {
    lua_pushfstring(state, "bad self for '%s' (%s)", name, error.what());
  } else {
    lua_pushfstring(state, "bad argument #%d to '%s' (%s)", error.Position(), name, error.what());
  }
}

}  // namespace Engine::Script::Detail
