#pragma once
// Conversions of the dynamic values: Engine::Value both ways, and class tables as type values.
//
//   Value        Lua
//   null         nil
//   bool         boolean
//   int, uint    integer (a uint above the int64 range becomes a float)
//   double       float
//   string       string
//   bytes        string
//   object       bound userdata; a ScriptObject is its own Lua value again
//
// From Lua, strings read as strings, bound userdata as its object, and tables, functions and
// threads as ScriptObjects.

#include <lua.hpp>

#include "engine/core/type_info.h"
#include "engine/core/value.h"

namespace Engine::Script {

class ValueConversion {
 public:
  static void Push(lua_State* state, const Value& value);
  static Value Check(lua_State* state, int index);

  // The class table of a bound class (nil for null or an unbound class), and back; ConversionError
  // for anything but nil or a class table.
  static void PushType(lua_State* state, const TypeInfo* type);
  static const TypeInfo* CheckType(lua_State* state, int index);
  // The key under which a class table's metatable holds its TypeInfo.
  static const void* TypeKey();
};

}  // namespace Engine::Script
