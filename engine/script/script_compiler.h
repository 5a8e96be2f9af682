#pragma once
// Compiles Lua source text into a script package; the pack tool builds "ils_d" and "ils_p" with
// it, tests build small packages in memory.

#include <optional>
#include <span>
#include <string>

#include "engine/script/script_package.h"

namespace Engine::Script {

struct ScriptSource {
  std::string module;  // dotted module name, "FrameworkHotfix.AppEntry"
  std::string path;    // file name that errors and tracebacks show, "FrameworkHotfix/AppEntry.lua"
  std::string text;
};

class ScriptCompiler {
 public:
  // Every source compiled as a text chunk; debug chunks keep the file name and line numbers.
  // Nothing, with the reason in `error`, for a syntax error ("path:line: message"), a bad or
  // duplicate module name, or a source that is not text.
  static std::optional<ScriptPackage> Compile(std::span<const ScriptSource> sources,
                                              PackageFlavour flavour, std::string& error);
};

}  // namespace Engine::Script
