#include "engine/script/detail/domain_core.h"

#include <new>

#include "engine/script/detail/package_loader.h"
#include "engine/script/detail/safe_libraries.h"
#include "engine/script/object_binding.h"
#include "engine/script/protected_call.h"
#include "engine/script/stack_guard.h"

namespace Engine::Script {

namespace {

// Returns a registry reference to a table with weak values, so an entry does not keep its value
// from being collected.
int NewWeakTable(lua_State* state) {
  lua_newtable(state);
  lua_createtable(state, 0, 1);
  lua_pushliteral(state, "v");
  lua_setfield(state, -2, "__mode");
  lua_setmetatable(state, -2);
  return luaL_ref(state, LUA_REGISTRYINDEX);
}

}  // namespace

DomainCore::DomainCore(ScriptDomain& owner) {
  domain = &owner;
  state = luaL_newstate();
  if (state == nullptr) throw std::bad_alloc();
  *static_cast<DomainLink**>(lua_getextraspace(state)) = this;
  StackGuard guard(state);
  SafeLibraries::Open(state);
  mObjectCache = NewWeakTable(state);
  lua_newtable(state);
  mModules = luaL_ref(state, LUA_REGISTRYINDEX);
  PackageLoader::InstallSearcher(state, mModules);
  lua_getglobal(state, "require");
  // Holds the function itself, so a script that reassigns the global does not change it.
  mRequire = luaL_ref(state, LUA_REGISTRYINDEX);
  caller = lua_newthread(state);
  // The registry reference keeps the thread from being collected; the pointer in `caller` would
  // not.
  mCaller = luaL_ref(state, LUA_REGISTRYINDEX);
  lua_pushcfunction(caller, &ProtectedCall::MessageHandler);
  Bindings root;
  ObjectBinding::Bind(root);
  mClasses.Install(state, root);
}

DomainCore::~DomainCore() {
  Close();
}

void DomainCore::Close() {
  lua_State* closing = state;
  // A second call, such as the destructor's after an explicit Close, ends here.
  if (closing == nullptr) return;
  // Finalizers run while the state closes and may drop the last reference to script values;
  // those must find the domain closed already.
  state = nullptr;
  domain = nullptr;
  caller = nullptr;
  lua_close(closing);
}

}  // namespace Engine::Script
