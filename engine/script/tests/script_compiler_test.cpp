/*
 * Compiles small in-memory sources and checks the exact error text or, for good input, the flavour
 * and chunk size. CompileError folds success and failure into one string, so each refusal is a
 * single comparison.
 */
#include "engine/script/script_compiler.h"

#include <gtest/gtest.h>

#include <string>

#include "script_test_support.h"

using Engine::Script::PackageFlavour;
using Engine::Script::ScriptCompiler;

namespace {

// Success comes back as "compiled", so a source that should fail but does not shows up as a plain
// text mismatch.
std::string CompileError(const ScriptTest::Sources& sources) {
  std::string error;
  auto package = ScriptCompiler::Compile(sources, PackageFlavour::Debug, error);
  return package ? "compiled" : error;
}

}  // namespace

TEST(ScriptCompiler, ErrorsNameTheFileAndLine) {
  EXPECT_EQ(CompileError({ScriptTest::Module("Game.Ok", "return {}"),
                          ScriptTest::Module("Game.Broken", "local a = 1\nlocal b = = 2\n")}),
            "Game/Broken.lua:2: unexpected symbol near '='");
}

TEST(ScriptCompiler, RefusesBadSources) {
  EXPECT_EQ(CompileError({ScriptTest::Module("Game.A", "return 1"),
                          ScriptTest::Module("Game.A", "return 2")}),
            "Game/A.lua: duplicate module \"Game.A\"");
  // Built by hand so that the path does not follow from the name, which shows that the message
  // takes each from its own field.
  EXPECT_EQ(CompileError({{"Game..A", "a.lua", "return 1"}}), "a.lua: bad module name \"Game..A\"");
  // The escape byte opens a precompiled Lua chunk; the compiler takes source text only.
  EXPECT_EQ(CompileError({{"Game.A", "a.lua", "\x1bLua binary"}}),
            "a.lua: attempt to load a binary chunk (mode is 't')");
}

TEST(ScriptCompiler, StrippedChunksAreSmallerThanDebugOnes) {
  ScriptTest::Sources sources{
      ScriptTest::Module("Game.A", "local function f(x)\n  return x + 1\nend\nreturn f")};
  std::string error;
  auto stripped = ScriptCompiler::Compile(sources, PackageFlavour::Stripped, error);
  auto debug = ScriptCompiler::Compile(sources, PackageFlavour::Debug, error);
  ASSERT_TRUE(stripped && debug);
  EXPECT_EQ(stripped->Flavour(), PackageFlavour::Stripped);
  EXPECT_LT(stripped->Modules()[0].chunk.size(), debug->Modules()[0].chunk.size());
}
