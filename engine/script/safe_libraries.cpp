/*
 * Opens the standard libraries that scripts may use and narrows some of them. Open first installs
 * the full libraries, then debug and os as subsets, and finally lets ReplaceBase change the
 * globals. That step has to follow the opening of the base library, because TextOnlyLoad wraps the
 * `load` found there.
 */
#include "engine/script/detail/safe_libraries.h"

#include <exception>
#include <initializer_list>

#include "engine/core/console.h"
#include "engine/script/stack_guard.h"

namespace Engine::Script {

namespace {

// load(chunk [, chunkname [, mode [, env]]]) with the mode forced to text.
int TextOnlyLoad(lua_State* state) {
  // Pads to three arguments and no further, since `load` treats a missing env differently from a
  // nil one. load(s) becomes load(s, nil, "t"), while a fourth argument is passed on unchanged.
  if (lua_gettop(state) < 3) lua_settop(state, 3);
  lua_pushliteral(state, "t");
  lua_replace(state, 3);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_insert(state, 1);
  // With the original `load` at index 1 the argument count is the top minus one. The call consumes
  // the whole stack, so whatever is left is its results, including nil and a message on failure.
  lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
  return lua_gettop(state);
}

void WriteLine(lua_State* state) {
  try {
    Console::Log(lua_tostring(state, -1));
  } catch (const std::exception&) {
    // A failing console sink must not turn print into a script error.
  }
}

int Print(lua_State* state) {
  // Counted before the buffer starts, because the buffer may occupy stack slots of its own.
  int count = lua_gettop(state);
  luaL_Buffer line;
  luaL_buffinit(state, &line);
  for (int i = 1; i <= count; ++i) {
    if (i > 1) luaL_addchar(&line, '\t');
    // Follows __tostring and may therefore raise a Lua error; it pushes exactly the one string
    // that luaL_addvalue takes off again.
    luaL_tolstring(state, i, nullptr);
    luaL_addvalue(&line);
  }
  luaL_pushresult(&line);
  WriteLine(state);
  return 0;
}

void Require(lua_State* state, const char* name, lua_CFunction open) {
  luaL_requiref(state, name, open, 1);
  lua_pop(state, 1);
}

// Opens a library, then keeps only `kept` of it as the global and the required module.
void RequireSubset(lua_State* state, const char* name, lua_CFunction open,
                   std::initializer_list<const char*> kept) {
  StackGuard guard(state);
  // The 0 keeps the full table from becoming a global, but luaL_requiref still records it as
  // loaded, so that entry is overwritten below; otherwise `require` would return the full library.
  luaL_requiref(state, name, open, 0);
  lua_createtable(state, 0, static_cast<int>(kept.size()));
  for (const char* field : kept) {
    lua_getfield(state, -2, field);
    lua_setfield(state, -2, field);
  }
  lua_getfield(state, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  lua_pushvalue(state, -2);
  lua_setfield(state, -2, name);
  lua_pop(state, 1);
  lua_setglobal(state, name);
  lua_pop(state, 1);
}

void ReplaceBase(lua_State* state) {
  StackGuard guard(state);
  lua_pushglobaltable(state);
  for (const char* removed : {"dofile", "loadfile"}) {
    lua_pushnil(state);
    lua_setfield(state, -2, removed);
  }
  // The original `load` lives on as the upvalue of its replacement, and the debug subset has no
  // getupvalue to fetch it from there.
  lua_getfield(state, -1, "load");
  lua_pushcclosure(state, &TextOnlyLoad, 1);
  lua_setfield(state, -2, "load");
  lua_pushcfunction(state, &Print);
  lua_setfield(state, -2, "print");
  lua_pop(state, 1);
}

}  // namespace

void SafeLibraries::Open(lua_State* state) {
  StackGuard guard(state);
  Require(state, LUA_GNAME, luaopen_base);
  // Still has its standard searchers at this point; PackageLoader::InstallSearcher looks this
  // table up among the loaded modules and replaces them.
  Require(state, LUA_LOADLIBNAME, luaopen_package);
  Require(state, LUA_COLIBNAME, luaopen_coroutine);
  Require(state, LUA_TABLIBNAME, luaopen_table);
  Require(state, LUA_STRLIBNAME, luaopen_string);
  Require(state, LUA_MATHLIBNAME, luaopen_math);
  Require(state, LUA_UTF8LIBNAME, luaopen_utf8);
  RequireSubset(state, LUA_DBLIBNAME, luaopen_debug, {"traceback", "getinfo"});
  RequireSubset(state, LUA_OSLIBNAME, luaopen_os, {"clock", "date", "difftime", "time"});
  ReplaceBase(state);
}

}  // namespace Engine::Script
