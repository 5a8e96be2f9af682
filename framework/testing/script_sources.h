#pragma once
// Lua sources for tests, compiled into the script package the shell loads.

#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_package.h"

namespace Framework::Testing {

using Sources = std::vector<Engine::Script::ScriptSource>;

// A module whose file is its name with dots as folders ("FrameworkHotfix/AppEntry.lua").
Engine::Script::ScriptSource Module(std::string name, std::string text);
// The compiled package; empty, with a test failure, for sources that do not compile.
Engine::Bytes CompileScripts(const Sources& sources, Engine::Script::PackageFlavour flavour,
                             const Engine::Script::SigningSecretKey* signer = nullptr);

}  // namespace Framework::Testing
