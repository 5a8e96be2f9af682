/*
 * Walks JSON values and Lua tables recursively, in both directions. Each level passes through
 * Room, which bounds the depth and reserves Lua stack before anything is pushed. Reading
 * alternates between ReadJson, which picks by Lua type, and ReadTable, which decides between array
 * and object and calls back for the elements. Elements are read at absolute stack indices, since
 * the stack grows during the walk.
 */
#include "engine/script/json_conversion.h"

#include <string>

#include "engine/script/conversion_error.h"
#include "engine/script/stack_guard.h"

namespace Engine::Script {

namespace {

void Room(lua_State* state, int depth) {
  // The outermost value has depth 0, so depth 200 still passes and 201 throws. This also ends the
  // walk through a table that contains itself.
  if (depth > JsonConversion::kMaxDepth) {
    throw ConversionError("JSON nested deeper than " + std::to_string(JsonConversion::kMaxDepth) +
                          " levels");
  }
  // Three slots cover a level's table, key and value; nested values reserve their own.
  if (!lua_checkstack(state, 3)) throw ConversionError("Lua stack overflow");
}

void PushString(lua_State* state, const std::string& text) {
  lua_pushlstring(state, text.data(), text.size());
}

void PushJson(lua_State* state, const nlohmann::json& value, int depth) {
  Room(state, depth);
  switch (value.type()) {
    case nlohmann::json::value_t::null:
    // Nil would not do here: assigning it to a table key leaves no entry, so the member would
    // vanish.
    case nlohmann::json::value_t::discarded: lua_pushlightuserdata(state, nullptr); return;
    case nlohmann::json::value_t::boolean:
      lua_pushboolean(state, value.get<bool>() ? 1 : 0);
      return;
    case nlohmann::json::value_t::number_integer:
      lua_pushinteger(state, static_cast<lua_Integer>(value.get<std::int64_t>()));
      return;
    case nlohmann::json::value_t::number_unsigned: {
      auto number = value.get<std::uint64_t>();
      // With 64-bit Lua integers, 9223372036854775807 stays an integer, while 9223372036854775808
      // becomes a float and larger values may lose low digits.
      if (std::in_range<lua_Integer>(number)) {
        lua_pushinteger(state, static_cast<lua_Integer>(number));
      } else {
        lua_pushnumber(state, static_cast<lua_Number>(number));
      }
      return;
    }
    case nlohmann::json::value_t::number_float: lua_pushnumber(state, value.get<double>()); return;
    case nlohmann::json::value_t::string:
      PushString(state, value.get_ref<const std::string&>());
      return;
    // Bytes become a plain Lua string, so reading them back yields a JSON string, not a binary
    // value.
    case nlohmann::json::value_t::binary: {
      const auto& bytes = value.get_binary();
      lua_pushlstring(state, reinterpret_cast<const char*>(bytes.data()), bytes.size());
      return;
    }
    case nlohmann::json::value_t::array: {
      lua_createtable(state, static_cast<int>(value.size()), 0);
      lua_Integer position = 1;
      for (const auto& element : value) {
        PushJson(state, element, depth + 1);
        lua_rawseti(state, -2, position++);
      }
      return;
    }
    case nlohmann::json::value_t::object:
      lua_createtable(state, 0, static_cast<int>(value.size()));
      for (const auto& [key, element] : value.items()) {
        PushString(state, key);
        PushJson(state, element, depth + 1);
        lua_rawset(state, -3);
      }
      return;
  }
}

nlohmann::json ReadJson(lua_State* state, int index, int depth);

// Keys exactly 1..n with n > 0.
bool IsSequence(lua_State* state, int index) {
  // For a table with holes the raw length may be any border, so it is only a candidate. For keys 1
  // and 3 it may be 1, and key 3 is out of range, or 3, and the count of 2 does not match.
  auto length = static_cast<lua_Integer>(lua_rawlen(state, index));
  if (length == 0) return false;
  lua_Integer count = 0;
  lua_pushnil(state);
  while (lua_next(state, index) != 0) {
    // Drops the value but leaves the key, which lua_next needs to continue.
    lua_pop(state, 1);
    int isInteger = 0;
    lua_Integer key = lua_tointegerx(state, -1, &isInteger);
    // The type test is needed because lua_tointegerx also accepts the string "1", which must make
    // the table an object.
    if (lua_type(state, -1) != LUA_TNUMBER || isInteger == 0 || key < 1 || key > length) {
      lua_pop(state, 1);
      return false;
    }
    ++count;
  }
  // Keys are distinct and lie within 1..length, so an equal count means none is missing.
  return count == length;
}

nlohmann::json ReadTable(lua_State* state, int index, int depth) {
  StackGuard guard(state);
  if (IsSequence(state, index)) {
    nlohmann::json array = nlohmann::json::array();
    auto length = static_cast<lua_Integer>(lua_rawlen(state, index));
    for (lua_Integer i = 1; i <= length; ++i) {
      lua_rawgeti(state, index, i);
      array.push_back(ReadJson(state, lua_gettop(state), depth + 1));
      lua_pop(state, 1);
    }
    return array;
  }
  nlohmann::json object = nlohmann::json::object();
  lua_pushnil(state);
  while (lua_next(state, index) != 0) {
    // Must precede lua_tolstring, which would turn a number key into a string in place and confuse
    // lua_next.
    if (lua_type(state, -2) != LUA_TSTRING) {
      throw ConversionError(std::string("JSON object keys must be strings, got ") +
                            luaL_typename(state, -2));
    }
    std::size_t length = 0;
    const char* key = lua_tolstring(state, -2, &length);
    // The explicit length preserves keys with embedded zero bytes.
    object[std::string(key, length)] = ReadJson(state, lua_gettop(state), depth + 1);
    lua_pop(state, 1);
  }
  return object;
}

nlohmann::json ReadJson(lua_State* state, int index, int depth) {
  Room(state, depth);
  switch (lua_type(state, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return nullptr;
    case LUA_TLIGHTUSERDATA:
      // Only the null pointer, as PushJson writes it, reads as null; other light userdata falls
      // through to the error.
      if (lua_touserdata(state, index) == nullptr) return nullptr;
      break;
    case LUA_TBOOLEAN: return lua_toboolean(state, index) != 0;
    case LUA_TNUMBER:
      // Keeps Lua's number subtype: 1 becomes a JSON integer, 1.0 a float.
      if (lua_isinteger(state, index))
        return static_cast<std::int64_t>(lua_tointeger(state, index));
      return static_cast<double>(lua_tonumber(state, index));
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* text = lua_tolstring(state, index, &length);
      return std::string(text, length);
    }
    case LUA_TTABLE: return ReadTable(state, index, depth);
    default: break;
  }
  throw ConversionError(std::string(luaL_typename(state, index)) + " cannot be converted to JSON");
}

}  // namespace

void JsonConversion::Push(lua_State* state, const nlohmann::json& value) {
  StackGuard guard(state, 1);
  PushJson(state, value, 0);
}

nlohmann::json JsonConversion::Check(lua_State* state, int index) {
  // A negative index would point at another slot once the walk pushes keys and elements.
  return ReadJson(state, lua_absindex(state, index), 0);
}

}  // namespace Engine::Script
