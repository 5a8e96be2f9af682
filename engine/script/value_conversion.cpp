/*
 * Carries values across the Lua stack in both directions. Push switches on the kind of the engine
 * value and Check on the type of the Lua value; bound objects go through their userdata box, and
 * tables, functions and threads become script objects. For classes, PushType fetches the class
 * table from the Lua registry, and CheckType returns from such a table to its type through the
 * metatable.
 */
#include "engine/script/value_conversion.h"

#include <limits>

#include "engine/script/conversion_error.h"
#include "engine/script/detail/domain_core.h"
#include "engine/script/object_box.h"
#include "engine/script/script_object.h"
#include "engine/script/stack_guard.h"

namespace Engine::Script {

namespace {

// Only the address is used: as a light userdata key it cannot clash with a string or number key in
// the metatable.
const char kTypeKey = 0;

void PushText(lua_State* state, const void* data, std::size_t size) {
  lua_pushlstring(state, static_cast<const char*>(data), size);
}

}  // namespace

const void* ValueConversion::TypeKey() {
  return &kTypeKey;
}

void ValueConversion::Push(lua_State* state, const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Null: lua_pushnil(state); return;
    case Value::Kind::Bool: lua_pushboolean(state, value.AsBool() ? 1 : 0); return;
    case Value::Kind::Int: lua_pushinteger(state, static_cast<lua_Integer>(value.AsInt())); return;
    case Value::Kind::UInt:
      // The largest lua_Integer is 2^63 - 1. A cast of 2^63 would turn negative, so that value is
      // pushed as the float 9223372036854775808.0, at the cost of rounding for its neighbours.
      if (value.AsUInt() > static_cast<std::uint64_t>(std::numeric_limits<lua_Integer>::max())) {
        lua_pushnumber(state, static_cast<lua_Number>(value.AsUInt()));
      } else {
        lua_pushinteger(state, static_cast<lua_Integer>(value.AsUInt()));
      }
      return;
    case Value::Kind::Double: lua_pushnumber(state, value.AsDouble()); return;
    case Value::Kind::String:
      PushText(state, value.AsString().data(), value.AsString().size());
      return;
    case Value::Kind::Bytes:
      PushText(state, value.AsBytes().data(), value.AsBytes().size());
      return;
    case Value::Kind::Object: ObjectBox::PushObject(state, value.AsObject()); return;
  }
}

Value ValueConversion::Check(lua_State* state, int index) {
  switch (lua_type(state, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
    case LUA_TLIGHTUSERDATA: return Value();
    case LUA_TBOOLEAN: return Value(lua_toboolean(state, index) != 0);
    case LUA_TNUMBER:
      // Lua keeps two number subtypes: 3 is read as a 64-bit integer, 3.0 as a double.
      if (lua_isinteger(state, index))
        return Value(static_cast<std::int64_t>(lua_tointeger(state, index)));
      return Value(static_cast<double>(lua_tonumber(state, index)));
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* text = lua_tolstring(state, index, &length);
      return Value(std::string(text, length));
    }
    case LUA_TUSERDATA:
      if (ObjectBox* box = ObjectBox::Test(state, index)) {
        if (box->IsReleased())
          throw ConversionError("attempt to use a released " + box->type->FullName());
        if (box->object == nullptr) {
          throw ConversionError(box->type->FullName() + " is a value, not an object");
        }
        return Value(box->SharedObject());
      }
      return Value(ScriptObject::FromStack(state, index));
    default: return Value(ScriptObject::FromStack(state, index));
  }
}

void ValueConversion::PushType(lua_State* state, const TypeInfo* type) {
  // A null type skips the lookup and ends as nil, just like a class that is not installed.
  const InstalledClass* installed =
      type != nullptr ? DomainCore::From(state).Classes().Exact(*type) : nullptr;
  if (installed == nullptr) {
    lua_pushnil(state);
  } else {
    lua_rawgeti(state, LUA_REGISTRYINDEX, installed->classTable);
  }
}

const TypeInfo* ValueConversion::CheckType(lua_State* state, int index) {
  if (lua_isnoneornil(state, index)) return nullptr;
  StackGuard guard(state);
  const TypeInfo* type = nullptr;
  if (lua_type(state, index) == LUA_TTABLE && lua_getmetatable(state, index)) {
    lua_rawgetp(state, -1, &kTypeKey);
    type = static_cast<const TypeInfo*>(lua_touserdata(state, -1));
    // Drops the looked-up value and the metatable, so that a relative index names the argument
    // again in the error below. A metatable without the key leaves the type null and ends there
    // too.
    lua_pop(state, 2);
  }
  if (type == nullptr) throw ConversionError::Expected(state, index, "class");
  return type;
}

}  // namespace Engine::Script
