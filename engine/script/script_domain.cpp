/*
 * Serves the host's look-ups and calls through one shared DomainCore, which gives access to the
 * Lua state, the class registry, the delegate shapes and the adaptors. Look-ups that may run
 * script code, by loading a module or through an __index metamethod, go through a ProtectedCall,
 * while naming a class uses raw reads. A static call goes from type name to class table to method
 * to Invoke, each step handing on a registry reference instead of a stack slot. A package can be
 * loaded once per domain, and a refused one doesn't count.
 */
#include "engine/script/script_domain.h"

#include "engine/core/console.h"
#include "engine/script/api_listing.h"
#include "engine/script/detail/domain_core.h"
#include "engine/script/detail/package_loader.h"
#include "engine/script/protected_call.h"
#include "engine/script/stack_guard.h"

namespace Engine::Script {

namespace {

// (target, key) -> target[key], metamethods included; called protected.
int GetField(lua_State* state) {
  // The key on top is replaced by the result. An __index metamethod may raise an error here, which
  // is why LookUp runs this inside a ProtectedCall.
  lua_gettable(state, 1);
  return 1;
}

// A module counts as known if it is in the packaged table or in Lua's table of loaded modules.
// FindType asks this first, so an unknown name gives null and not a load error.
bool HasModule(lua_State* state, int modules, const std::string& name) {
  StackGuard guard(state);
  lua_rawgeti(state, LUA_REGISTRYINDEX, modules);
  bool packaged = lua_getfield(state, -1, name.c_str()) != LUA_TNIL;
  lua_getfield(state, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  bool loaded = lua_getfield(state, -1, name.c_str()) != LUA_TNIL;
  // lua_getfield pushes a value even when it is nil, so two tables and two fields are popped.
  lua_pop(state, 4);
  return packaged || loaded;
}

// The function `name` of `target`, if it accepts `paramCount` parameters as Lua counts them.
std::optional<ScriptMethod> LookUp(DomainLink& link, const ScriptObjectPtr& target,
                                   std::string_view name, int paramCount) {
  if (!target) return std::nullopt;
  ProtectedCall call(link, 2);
  lua_State* state = call.State();
  lua_pushcfunction(state, &GetField);
  target->Push(state);
  lua_pushlstring(state, name.data(), name.size());
  call.Run(2, 1);
  std::optional<ScriptMethod> method;
  // A callable table is not accepted, since only a real function has the parameter data read
  // below.
  if (lua_type(state, -1) == LUA_TFUNCTION) {
    lua_Debug info{};
    // With '>' lua_getinfo pops the function it inspects, so it gets a copy and the original stays
    // on top for FromStack.
    lua_pushvalue(state, -1);
    lua_getinfo(state, ">u", &info);
    ScriptMethod found(ScriptObject::FromStack(state, -1), std::string(name), info.nparams,
                       info.isvararg != 0);
    // Lua reports a C function as vararg with 0 parameters, so it passes for any count.
    if (found.Accepts(paramCount)) method = std::move(found);
  }
  return method;
}

}  // namespace

ScriptDomain::ScriptDomain() : mCore(std::make_shared<DomainCore>(*this)) {}

ScriptDomain::~ScriptDomain() {
  // Closed explicitly because script objects share ownership of the core and can outlive this
  // domain; afterwards they find a null state.
  mCore->Close();
}

bool ScriptDomain::LoadAssembly(std::span<const std::uint8_t> image,
                                std::span<const std::uint8_t> symbols, const PackageTrust& trust) {
  // This text is reported for a second load, where || skips the loader; otherwise the loader gets
  // the same string for its own reason.
  std::string error = "a package is loaded already";
  if (mCore->Loaded() ||
      !PackageLoader::Load(State(), mCore->Modules(), image, symbols, trust, error)) {
    Console::LogError("script package refused: " + error);
    return false;
  }
  mCore->SetLoaded();
  return true;
}

bool ScriptDomain::IsLoaded() const {
  return mCore->Loaded();
}

void ScriptDomain::Install(const Bindings& bindings) {
  mCore->Classes().Install(State(), bindings);
}

void ScriptDomain::RegisterCrossBindingAdaptor(std::shared_ptr<CrossBindingAdaptor> adaptor) {
  mCore->Adaptors().Add(std::move(adaptor));
}

ScriptObjectPtr ScriptDomain::FindType(std::string_view fullName) {
  lua_State* state = State();
  // The copy supplies the terminating zero that lua_getfield needs and a view doesn't promise.
  std::string name(fullName);
  if (!HasModule(state, mCore->Modules(), name)) return nullptr;
  ProtectedCall call(*mCore, 1);
  lua_rawgeti(call.State(), LUA_REGISTRYINDEX, mCore->Require());
  lua_pushlstring(call.State(), name.data(), name.size());
  call.Run(1, 1);
  return lua_type(call.State(), -1) == LUA_TTABLE ? ScriptObject::FromStack(call.State(), -1)
                                                  : nullptr;
}

std::optional<ScriptMethod> ScriptDomain::FindStaticMethod(const ScriptObjectPtr& type,
                                                           std::string_view name, int paramCount) {
  return LookUp(*mCore, type, name, paramCount);
}

namespace {

// The key of the loaded module whose value is at `index`, or none.
std::optional<std::string> LoadedModuleOf(lua_State* state, int index) {
  StackGuard guard(state);
  // Made absolute because the pushes below would shift a relative index.
  index = lua_absindex(state, index);
  lua_getfield(state, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  lua_pushnil(state);
  while (lua_next(state, -2) != 0) {
    // Only string keys reach lua_tostring, which would change a number key in place and confuse
    // lua_next. Raw equality keeps __eq from running.
    if (lua_type(state, -2) == LUA_TSTRING && lua_rawequal(state, -1, index)) {
      std::string name = lua_tostring(state, -2);
      // Leaving in mid-walk, the table, key and value are all still on the stack; after a full
      // walk only the table is.
      lua_pop(state, 3);
      return name;
    }
    lua_pop(state, 1);
  }
  lua_pop(state, 1);
  return std::nullopt;
}

}  // namespace

// Raw reads only: naming a class runs no script code.
std::optional<std::string> ScriptDomain::ClassNameOf(const ScriptObjectPtr& instance) const {
  lua_State* state = State();
  // Testing the domain here gives no name for a foreign or closed-domain value, where Push would
  // throw.
  if (state == nullptr || !instance || instance->DomainId() != DomainLink::Of(state)) {
    return std::nullopt;
  }
  StackGuard guard(state);
  const int top = lua_gettop(state);
  instance->Push(state);
  std::optional<std::string> name;
  if (lua_getmetatable(state, -1)) {
    lua_pushliteral(state, "__name");
    if (lua_rawget(state, -2) == LUA_TSTRING) name = lua_tostring(state, -1);
    lua_pop(state, 1);
    if (!name) name = LoadedModuleOf(state, -1);
    lua_pushliteral(state, "__index");
    if (!name && lua_rawget(state, -2) == LUA_TTABLE) name = LoadedModuleOf(state, -1);
  }
  // The paths above leave different numbers of values behind, so the height is reset in one step.
  lua_settop(state, top);
  return name;
}

std::optional<ScriptMethod> ScriptDomain::FindMethod(const ScriptObjectPtr& instance,
                                                     std::string_view name, int paramCount) {
  // Lua counts self as a parameter, so a method wanted with 2 arguments must accept 3.
  // kAnyParamCount is -1 and adding one would turn it into a search for 0 parameters.
  int withSelf = paramCount == ScriptMethod::kAnyParamCount ? paramCount : paramCount + 1;
  return LookUp(*mCore, instance, name, withSelf);
}

ScriptMethod ScriptDomain::RequireStatic(std::string_view typeName, std::string_view methodName) {
  // Turns each kind of absence into its own ScriptError, so InvokeStatic and CallStatic can use
  // the result without a check.
  ScriptObjectPtr type = FindType(typeName);
  if (!type) throw ScriptError("no script type '" + std::string(typeName) + "'");
  std::optional<ScriptMethod> method = FindStaticMethod(type, methodName);
  if (!method) {
    throw ScriptError("script type '" + std::string(typeName) + "' has no function '" +
                      std::string(methodName) + "'");
  }
  return std::move(*method);
}

Value ScriptDomain::InvokeStatic(std::string_view typeName, std::string_view methodName,
                                 std::span<const Value> args) {
  return RequireStatic(typeName, methodName).Invoke(args);
}

std::string ScriptDomain::LuaApi() const {
  const ClassRegistry& classes = mCore->Classes();
  return ApiListing::Write(classes.ClassOrder(), classes.EnumOrder(), mCore->Shapes().Describers());
}

lua_State* ScriptDomain::State() const {
  return mCore->State();
}

lua_State* ScriptDomain::CallThread() const {
  return mCore->caller;
}

void ScriptDomain::AddShape(DelegateShapes::Key key, TypeDescriber describe) {
  Shapes().Add(key, describe);
}

DelegateShapes& ScriptDomain::Shapes() {
  return mCore->Shapes();
}

}  // namespace Engine::Script
