#pragma once
// Raised by the conversions between Lua values and C++ values when a value does not fit; the
// bound-function wrappers turn it into a Lua "bad argument" error, script calls into a
// ScriptError.

#include <lua.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine::Script {

class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // "<what> expected, got <the value's type>".
  static ConversionError Expected(lua_State* state, int index, std::string_view what);
  // The type of the value at `index` as messages name it: a Lua type, or the class of a bound
  // object.
  static std::string TypeNameAt(lua_State* state, int index);
};

}  // namespace Engine::Script
