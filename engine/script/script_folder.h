#pragma once
// The Lua sources of a folder as script sources: each `<path>.lua` below it is the module named
// by its path with dots ("FrameworkHotfix/AppEntry.lua" is "FrameworkHotfix.AppEntry"). The pack
// tool names the modules of a source folder's scripts/ by the same rule, and a development run
// reads a folder this way in place of the package's script files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/script_compiler.h"

namespace Engine::Script {

class ScriptFolder {
 public:
  static constexpr std::string_view kLuaSuffix = ".lua";

  // The module of a source's path below the folder ('/'-separated); none unless it ends in
  // ".lua" after a name.
  static std::optional<std::string> ModuleName(std::string_view path);

  // Every source below `folder`, sorted by path; names starting with '.' are left out. Nothing,
  // with the reason in `error`, when the folder cannot be read or holds a file that is not a Lua
  // source.
  static std::optional<std::vector<ScriptSource>> Read(const std::filesystem::path& folder,
                                                       std::string& error);
};

}  // namespace Engine::Script
