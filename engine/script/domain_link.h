#pragma once
// What references to script values need of their domain on every call, kept apart from the rest
// of the domain's state so that those calls stay inline: the main state (null once the domain
// is closed), the domain itself and the thread for calls from C++. The extra space of every
// thread of the state points here.

#include <lua.hpp>

namespace Engine::Script {

class ScriptDomain;

struct DomainLink {
  lua_State* state = nullptr;
  ScriptDomain* domain = nullptr;
  // The thread that calls from C++ run on, with the message handler at the bottom of its
  // stack, and how many such calls are under way.
  lua_State* caller = nullptr;
  int callDepth = 0;

  static DomainLink* Of(lua_State* luaState) {
    return *static_cast<DomainLink**>(lua_getextraspace(luaState));
  }
};

}  // namespace Engine::Script
