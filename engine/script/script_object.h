#pragma once
// A script value held from C++: a table (a script object or class), a function or any other Lua
// value, kept alive by a reference in the Lua registry. It is an Engine::Object, so it travels
// in Engine::Value and through object parameters; pushed back to the script it is the same Lua
// value again. A reference that outlives its domain stays safe: it then holds nothing.
// Main thread only.

#include <lua.hpp>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/script/domain_link.h"

namespace Engine::Script {

class ScriptObject final : public Object {
  ENGINE_OBJECT(ScriptObject)

 public:
  // A reference to the value at `index`.
  static std::shared_ptr<ScriptObject> FromStack(lua_State* state, int index);

  ScriptObject(std::shared_ptr<DomainLink> link, int reference, const void* identity, int luaType);
  ~ScriptObject() override;
  ScriptObject(const ScriptObject&) = delete;
  ScriptObject& operator=(const ScriptObject&) = delete;

  // Pushes the value onto `state`; ConversionError when the state belongs to another domain or
  // the domain is closed.
  void Push(lua_State* state) const {
    if (mLink->state == nullptr || DomainLink::Of(state) != mLink.get()) RefusePush();
    lua_rawgeti(state, LUA_REGISTRYINDEX, mReference);
  }

  // The main state of the domain, or null once the domain is closed.
  lua_State* State() const { return mLink->state; }
  ScriptDomain* Domain() const { return mLink->domain; }
  DomainLink& Link() const { return *mLink; }
  // The domain's identity, the same for every value of one domain.
  const void* DomainId() const { return mLink.get(); }
  // The Lua value's identity; stable while this reference lives.
  const void* Identity() const { return mIdentity; }
  int LuaType() const { return mLuaType; }
  bool IsTable() const { return mLuaType == LUA_TTABLE; }
  bool IsFunction() const { return mLuaType == LUA_TFUNCTION; }
  bool SameAs(const ScriptObject& other) const {
    return mLink == other.mLink && mIdentity == other.mIdentity && mLuaType == other.mLuaType;
  }

  // "script table 0x..." and the like.
  std::string ToString() const override;

 private:
  [[noreturn]] void RefusePush() const;

  std::shared_ptr<DomainLink> mLink;
  int mReference;
  const void* mIdentity;
  int mLuaType;
};

using ScriptObjectPtr = std::shared_ptr<ScriptObject>;

}  // namespace Engine::Script
