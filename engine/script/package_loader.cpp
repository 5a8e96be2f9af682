/*
 * Fills the domain's module table from a compiled script package and makes `require` look there.
 * Load parses the image and, if given, the symbols, loads each chunk into a staging table, and
 * copies that into the registry table `modules` only when all chunks have loaded. InstallSearcher
 * gives Searcher the same table as an upvalue, so modules that are loaded later are found without
 * installing it again. The package library must be open before InstallSearcher runs.
 */
#include "engine/script/detail/package_loader.h"

#include <cstring>
#include <optional>

#include "engine/script/stack_guard.h"

namespace Engine::Script {

namespace {

std::optional<ScriptPackage> ParseAs(std::span<const std::uint8_t> bytes, PackageFlavour flavour,
                                     const PackageTrust& trust, const char* what,
                                     std::string& error) {
  std::optional<ScriptPackage> package = ScriptPackage::Parse(bytes, trust, error);
  if (!package) {
    error = std::string(what) + ": " + error;
  } else if (package->Flavour() != flavour) {
    error =
        std::string(what) + ": expected " +
        (flavour == PackageFlavour::Stripped ? "stripped chunks" : "chunks with debug information");
    package.reset();
  }
  return package;
}

bool SameModules(const ScriptPackage& image, const ScriptPackage& symbols, std::string& error) {
  // The loop finds modules missing from the symbols, the size test below finds extra ones. With
  // image {a, b} and symbols {a, b, c} the loop passes, and 3 against 2 fails.
  for (const ScriptModule& module : image.Modules()) {
    if (symbols.Find(module.name) == nullptr) {
      error = "symbols lack module \"" + module.name + "\"";
      return false;
    }
  }
  if (symbols.Modules().size() != image.Modules().size()) {
    error = "symbols hold modules that the package does not";
    return false;
  }
  return true;
}

// Loads one chunk onto the stack, checking that it carries debug information exactly when the
// package says so.
bool LoadChunk(lua_State* state, const ScriptModule& module, PackageFlavour flavour,
               std::string& error) {
  // For a binary chunk Lua uses this name in load errors only; the leading "=" makes it appear as
  // it stands.
  std::string chunkName = "=" + module.name;
  const char* bytes = reinterpret_cast<const char*>(module.chunk.data());
  // Mode "b" refuses source text, so only precompiled chunks get through.
  if (luaL_loadbufferx(state, bytes, module.chunk.size(), chunkName.c_str(), "b") != LUA_OK) {
    error = "module \"" + module.name + "\": " + lua_tostring(state, -1);
    lua_pop(state, 1);
    return false;
  }
  lua_Debug info{};
  // lua_getinfo with ">" pops the function it examines, so it gets a copy and the chunk stays on
  // top for the caller.
  lua_pushvalue(state, -1);
  lua_getinfo(state, ">S", &info);
  // Lua reports "=?" as the source of a chunk without debug information; one compiled from
  // "@main.lua" reports that name instead.
  bool stripped = std::strcmp(info.source, "=?") == 0;
  if (stripped != (flavour == PackageFlavour::Stripped)) {
    error = "module \"" + module.name + "\" does not match the package's flavour";
    lua_pop(state, 1);
    return false;
  }
  return true;
}

int Searcher(lua_State* state) {
  const char* name = luaL_checkstring(state, 1);
  lua_pushvalue(state, 1);
  if (lua_rawget(state, lua_upvalueindex(1)) != LUA_TFUNCTION) {
    // `require` takes a string result as the reason for the miss and adds it to its own error
    // message.
    lua_pushfstring(state, "no module '%s' in the script package", name);
    return 1;
  }
  // The second result is the loader data, which `require` passes to the chunk as its second
  // argument after the module name.
  lua_pushliteral(state, ":package:");
  return 2;
}

}  // namespace

bool PackageLoader::Load(lua_State* state, int modules, std::span<const std::uint8_t> image,
                         std::span<const std::uint8_t> symbols, const PackageTrust& trust,
                         std::string& error) {
  std::optional<ScriptPackage> stripped =
      ParseAs(image, PackageFlavour::Stripped, trust, "package", error);
  if (!stripped) return false;
  std::optional<ScriptPackage> debug;
  if (!symbols.empty()) {
    debug = ParseAs(symbols, PackageFlavour::Debug, trust, "symbols", error);
    if (!debug || !SameModules(*stripped, *debug, error)) return false;
  }
  // With symbols present their chunks are the ones that run; the image then serves only for the
  // flavour and module name checks.
  const ScriptPackage& source = debug ? *debug : *stripped;
  StackGuard guard(state);
  // Staging keeps the load all or nothing: if the third of five chunks fails, `modules` still
  // holds what it held before.
  lua_createtable(state, 0, static_cast<int>(source.Modules().size()));
  int staged = lua_gettop(state);
  for (const ScriptModule& module : source.Modules()) {
    if (!LoadChunk(state, module, source.Flavour(), error)) {
      lua_settop(state, staged - 1);
      return false;
    }
    lua_setfield(state, staged, module.name.c_str());
  }
  lua_rawgeti(state, LUA_REGISTRYINDEX, modules);
  lua_pushnil(state);
  while (lua_next(state, staged) != 0) {
    // lua_next needs the key again for its next step, so the key is duplicated below the value;
    // lua_rawset then consumes one key and the value.
    lua_pushvalue(state, -2);
    lua_insert(state, -2);
    lua_rawset(state, -4);
  }
  lua_settop(state, staged - 1);
  return true;
}

void PackageLoader::InstallSearcher(lua_State* state, int modules) {
  StackGuard guard(state);
  lua_getfield(state, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  lua_getfield(state, -1, LUA_LOADLIBNAME);
  // The new list keeps the preload searcher and adds Searcher as the second. The standard
  // searchers for Lua files and C libraries are left out, so `require` no longer reaches them.
  lua_createtable(state, 2, 0);
  lua_getfield(state, -2, "searchers");
  lua_rawgeti(state, -1, 1);  // the preload searcher
  lua_rawseti(state, -3, 1);
  lua_pop(state, 1);
  lua_rawgeti(state, LUA_REGISTRYINDEX, modules);
  lua_pushcclosure(state, &Searcher, 1);
  lua_rawseti(state, -2, 2);
  lua_setfield(state, -2, "searchers");
  lua_pushliteral(state, "");
  lua_setfield(state, -2, "path");
  lua_pushliteral(state, "");
  lua_setfield(state, -2, "cpath");
  lua_pushnil(state);
  lua_setfield(state, -2, "loadlib");
  lua_pushnil(state);
  lua_setfield(state, -2, "searchpath");
  lua_pop(state, 2);
}

}  // namespace Engine::Script
