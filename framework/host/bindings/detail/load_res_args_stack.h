#pragma once
// Internal to framework/host. How a LoadResArgs crosses to and from the script: the value that
// Framework.LoadResArgs.New builds, or a plain table {Name = ..., ResType = ...}. Every file
// that binds a LoadResArgs includes this.

#include <lua.hpp>
#include <string>

#include "engine/script/stack.h"
#include "framework/res/load_res_args.h"

namespace Engine::Script {

template <>
struct Stack<Framework::LoadResArgs> {
  static void Push(lua_State* state, const Framework::LoadResArgs& value) {
    ObjectBox::PushValue(state, Framework::LoadResArgs::StaticType(),
                         std::make_shared<Framework::LoadResArgs>(value));
  }
  static Framework::LoadResArgs Check(lua_State* state, int index) {
    if (lua_type(state, index) != LUA_TTABLE) {
      return *ObjectBox::Ref<Framework::LoadResArgs>(state, index);
    }
    StackGuard guard(state);
    index = lua_absindex(state, index);
    lua_getfield(state, index, "Name");
    lua_getfield(state, index, "ResType");
    if (lua_type(state, -2) != LUA_TSTRING || !lua_isinteger(state, -1)) {
      lua_pop(state, 2);
      throw ConversionError("a LoadResArgs needs a string Name and an integer ResType");
    }
    Framework::LoadResArgs args(lua_tostring(state, -2),
                                static_cast<Framework::ResType>(lua_tointeger(state, -1)));
    lua_pop(state, 2);
    return args;
  }
};

}  // namespace Engine::Script
