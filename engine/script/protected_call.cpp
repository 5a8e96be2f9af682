/*
 * Holds the less frequent paths of a protected call: setting up a call inside another, and turning
 * a Lua error into a ScriptError. MessageHandler runs at the point of the error, while the failing
 * frames still exist, and packs text and traceback into a table that Fail unpacks after lua_pcall
 * returns.
 */
#include "engine/script/protected_call.h"

#include <string>

namespace Engine::Script {

namespace {

std::string StringAt(lua_State* state, int index) {
  std::size_t length = 0;
  const char* text = lua_tolstring(state, index, &length);
  return text ? std::string(text, length) : std::string();
}

}  // namespace

void ProtectedCall::Nested(int argumentCount) {
  if (!lua_checkstack(mState, argumentCount + 2)) {
    // The constructor is about to throw, so the destructor will not run and the depth must be
    // restored here.
    --mLink.callDepth;
    throw ScriptError("Lua stack overflow");
  }
  // Taken below the handler, so the destructor removes the handler as well.
  mBase = lua_gettop(mState);
  lua_pushcfunction(mState, &ProtectedCall::MessageHandler);
  mHandler = mBase + 1;
}

void ProtectedCall::Fail() const {
  // The handler leaves {message, traceback}; memory errors and errors in the handler leave text.
  std::string message, traceback;
  if (lua_type(mState, -1) == LUA_TTABLE) {
    lua_rawgeti(mState, -1, 1);
    message = StringAt(mState, -1);
    lua_rawgeti(mState, -2, 2);
    traceback = StringAt(mState, -1);
  } else {
    message = lua_type(mState, -1) == LUA_TSTRING ? StringAt(mState, -1) : "unknown Lua error";
  }
  throw ScriptError(std::move(message), std::move(traceback));
}

void ProtectedCall::BadResult(const ConversionError& error) {
  throw ScriptError(std::string("bad result from a script function (") + error.what() + ")");
}

// Runs inside Lua's error handling, so it holds no C++ objects.
int ProtectedCall::MessageHandler(lua_State* state) {
  int type = lua_type(state, 1);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    lua_pushvalue(state, 1);
    lua_tostring(state, -1);
  } else if (!luaL_callmeta(state, 1, "__tostring") || lua_type(state, -1) != LUA_TSTRING) {
    lua_settop(state, 1);
    lua_pushfstring(state, "(error object is a %s value)", luaL_typename(state, 1));
  }
  luaL_traceback(state, state, nullptr, 1);
  lua_createtable(state, 2, 0);
  // Turns {value, text, traceback, table} into {value, table, text, traceback}, so the two stores
  // can pop the traceback into slot 2 and the text into slot 1.
  lua_rotate(state, -3, 1);
  lua_rawseti(state, -3, 2);
  lua_rawseti(state, -2, 1);
  return 1;
}

}  // namespace Engine::Script
