/*
 * Compiles Lua sources to binary chunks and gathers them into a package. Compile checks each
 * module name, has CompileOne load and dump the text in a scratch Lua state, and stops at the
 * first failure. The sources are compiled but never run.
 */
#include "engine/script/script_compiler.h"

#include <lua.hpp>
#include <memory>
#include <set>

#include "engine/script/stack_guard.h"

namespace Engine::Script {

namespace {

struct StateCloser {
  void operator()(lua_State* state) const { lua_close(state); }
};

// lua_dump delivers a chunk in several pieces, so each is appended and `out` must start empty;
// returning 0 tells it to continue.
int AppendChunk(lua_State*, const void* data, std::size_t size, void* out) {
  auto* bytes = static_cast<Bytes*>(out);
  auto* begin = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
  return 0;
}

bool CompileOne(lua_State* state, const ScriptSource& source, PackageFlavour flavour,
                ScriptModule& module, std::string& error) {
  StackGuard guard(state);
  // "@" marks the rest as a file name, so Lua begins its messages with the path.
  std::string chunkName = "@" + source.path;
  if (luaL_loadbufferx(state, source.text.data(), source.text.size(), chunkName.c_str(), "t") !=
      LUA_OK) {
    error = lua_tostring(state, -1);
    lua_pop(state, 1);
    // Syntax errors already start with "path:line:"; a refused binary chunk does not.
    if (error.rfind(source.path + ":", 0) != 0) error = source.path + ": " + error;
    return false;
  }
  module.name = source.module;
  // The last argument strips debug information when it is 1. lua_dump leaves the function on the
  // stack, hence the pop.
  lua_dump(state, &AppendChunk, &module.chunk, flavour == PackageFlavour::Stripped ? 1 : 0);
  lua_pop(state, 1);
  return true;
}

}  // namespace

std::optional<ScriptPackage> ScriptCompiler::Compile(std::span<const ScriptSource> sources,
                                                     PackageFlavour flavour, std::string& error) {
  std::unique_ptr<lua_State, StateCloser> state(luaL_newstate());
  if (!state) {
    error = "out of memory";
    return std::nullopt;
  }
  std::vector<ScriptModule> modules;
  std::set<std::string, std::less<>> names;
  for (const ScriptSource& source : sources) {
    if (!ScriptPackage::IsValidModuleName(source.module)) {
      error = source.path + ": bad module name \"" + source.module + "\"";
      return std::nullopt;
    }
    // The insert reports false for a name already seen, so the second source of a pair is the one
    // named in the error.
    if (!names.insert(source.module).second) {
      error = source.path + ": duplicate module \"" + source.module + "\"";
      return std::nullopt;
    }
    ScriptModule module;
    if (!CompileOne(state.get(), source, flavour, module, error)) return std::nullopt;
    modules.push_back(std::move(module));
  }
  return ScriptPackage(flavour, std::move(modules));
}

}  // namespace Engine::Script
