/*
 * Turns in-memory Lua text into named sources and compiles them to package bytes, signed when a
 * key is passed.
 */
#include "framework/testing/script_sources.h"

#include <gtest/gtest.h>

namespace Framework::Testing {

Engine::Script::ScriptSource Module(std::string name, std::string text) {
  // Copied because the name itself is moved into the result; "A.B" gives the file "A/B.lua".
  std::string path = name;
  for (char& c : path) c = c == '.' ? '/' : c;
  return {std::move(name), path + ".lua", std::move(text)};
}

Engine::Bytes CompileScripts(const Sources& sources, Engine::Script::PackageFlavour flavour,
                             const Engine::Script::SigningSecretKey* signer) {
  std::string error;
  auto package = Engine::Script::ScriptCompiler::Compile(sources, flavour, error);
  EXPECT_TRUE(package) << error;
  return package ? package->Serialize(signer) : Engine::Bytes{};
}

}  // namespace Framework::Testing
