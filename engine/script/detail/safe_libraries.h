#pragma once
// Internal to engine/script. The standard libraries a domain offers its scripts: base, coroutine,
// table, string, math, utf8 and package for `require`; from debug only traceback and getinfo, from
// os only the clock and dates. No io, no dofile or loadfile, and `load` compiles text only, since
// binary chunks are unchecked code. print writes to the engine console.

#include <lua.hpp>

namespace Engine::Script {

class SafeLibraries {
 public:
  static void Open(lua_State* state);
};

}  // namespace Engine::Script
