#pragma once
// Internal to engine/script. The state of one domain that every part of the binding layer reaches
// from a lua_State: the pointer to it sits in the state's extra space, which coroutines share.
// ScriptObjects hold it by shared_ptr, so that a reference outliving its domain finds a closed core
// (null state) instead of freed memory.

#include <lua.hpp>
#include <memory>

#include "engine/script/delegate_shapes.h"
#include "engine/script/detail/adaptor_registry.h"
#include "engine/script/detail/class_registry.h"
#include "engine/script/domain_link.h"

namespace Engine::Script {

class ScriptDomain;

class DomainCore : public DomainLink, public std::enable_shared_from_this<DomainCore> {
 public:
  // A fresh state with the safe libraries, the package searcher and Engine.Object bound.
  explicit DomainCore(ScriptDomain& domain);
  ~DomainCore();
  DomainCore(const DomainCore&) = delete;
  DomainCore& operator=(const DomainCore&) = delete;

  static DomainCore& From(lua_State* luaState) {
    return static_cast<DomainCore&>(*DomainLink::Of(luaState));
  }

  // Null once closed.
  lua_State* State() const { return state; }
  ScriptDomain* Domain() const { return domain; }
  // Closes the state; from here on references are empty and delegates do nothing.
  void Close();

  ClassRegistry& Classes() { return mClasses; }
  DelegateShapes& Shapes() { return mShapes; }
  AdaptorRegistry& Adaptors() { return mAdaptors; }

  // Registry references: the weak table of object boxes by object, and the package's modules.
  int ObjectCache() const { return mObjectCache; }
  int Modules() const { return mModules; }
  int Require() const { return mRequire; }
  bool Loaded() const { return mLoaded; }
  void SetLoaded() { mLoaded = true; }

 private:
  ClassRegistry mClasses;
  DelegateShapes mShapes;
  AdaptorRegistry mAdaptors;
  int mObjectCache = LUA_NOREF;
  int mModules = LUA_NOREF;
  int mRequire = LUA_NOREF;
  int mCaller = LUA_NOREF;
  bool mLoaded = false;
};

}  // namespace Engine::Script
