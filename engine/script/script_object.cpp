/*
 * Creates, releases and describes registry references to Lua values. FromStack takes a registry
 * slot and the destructor gives it back, provided the domain is still open. Each object shares
 * ownership of the domain link, so it can still see that the state is null after the domain
 * closes.
 */
#include "engine/script/script_object.h"

#include <cstdio>

#include "engine/script/conversion_error.h"
#include "engine/script/detail/domain_core.h"

ENGINE_REGISTER(Engine::Script::ScriptObject, "Engine.Script.ScriptObject", Engine,
                .Base<Engine::Object>())

namespace Engine::Script {

std::shared_ptr<ScriptObject> ScriptObject::FromStack(lua_State* state, int index) {
  DomainCore& core = DomainCore::From(state);
  const void* identity = lua_topointer(state, index);
  int type = lua_type(state, index);
  // luaL_ref pops the value it stores, so a copy is pushed and the caller's stack stays as it was.
  lua_pushvalue(state, index);
  int reference = luaL_ref(state, LUA_REGISTRYINDEX);
  return std::make_shared<ScriptObject>(core.shared_from_this(), reference, identity, type);
}

ScriptObject::ScriptObject(std::shared_ptr<DomainLink> link, int reference, const void* identity,
                           int luaType)
    : mLink(std::move(link)), mReference(reference), mIdentity(identity), mLuaType(luaType) {}

ScriptObject::~ScriptObject() {
  // With a closed domain there is no registry left to free the slot in.
  if (lua_State* state = mLink->state) luaL_unref(state, LUA_REGISTRYINDEX, mReference);
}

void ScriptObject::RefusePush() const {
  throw ConversionError(mLink->state == nullptr ? "script value of a closed domain"
                                                : "script value of another domain");
}

std::string ScriptObject::ToString() const {
  static constexpr const char* kTypeNames[] = {"nil",   "boolean",  "userdata", "number", "string",
                                               "table", "function", "userdata", "thread"};
  // Lua's type codes run from 0 for nil to 8 for thread, so a table, code 5, reads "table"; light
  // and full userdata, 2 and 7, share a name.
  const char* typeName = mLuaType >= 0 && mLuaType < 9 ? kTypeNames[mLuaType] : "value";
  char text[64];
  std::snprintf(text, sizeof text, "script %s %p", typeName, mIdentity);
  return text;
}

}  // namespace Engine::Script
