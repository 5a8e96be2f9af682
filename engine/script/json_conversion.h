#pragma once
// JSON values as Lua tables and back. Objects become tables with string keys, arrays sequences
// from 1, null the light userdata NULL (so that arrays keep their length). Back from Lua, a table
// whose keys are exactly 1..n (n > 0) is an array; any other table needs string keys and is an
// object, the empty table among them. Functions, userdata and nesting deeper than kMaxDepth are
// refused with a ConversionError.

#include <lua.hpp>
#include <nlohmann/json.hpp>

namespace Engine::Script {

class JsonConversion {
 public:
  static constexpr int kMaxDepth = 200;

  static void Push(lua_State* state, const nlohmann::json& value);
  static nlohmann::json Check(lua_State* state, int index);
};

}  // namespace Engine::Script
