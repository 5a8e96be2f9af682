/*
 * Runs packages of small Lua modules in a ScriptDomain and checks loading, lookup, calls, errors
 * and lifetime. The usual path is to compile the sources into a stripped image with an optional
 * debug twin, load them once, then call functions by module and name. Failures surface in
 * different ways: a refused package returns false and logs its reason, a failed lookup gives an
 * empty result, and a failing call throws ScriptError. Most tests share the modules from Game, and
 * the expected messages depend on their exact line positions.
 */
#include "engine/script/script_domain.h"

#include <gtest/gtest.h>

#include <string>

#include "script_test_support.h"

using Engine::Bytes;
using Engine::Value;
using Engine::Script::PackageFlavour;
using Engine::Script::ScriptDomain;
using Engine::Script::ScriptError;

namespace {

const char* kAppEntry = R"(local Util = require("Game.Util")
local AppEntry = { started = false }
function AppEntry.Fail() error("boom") end
function AppEntry.Startup() AppEntry.started = true end
function AppEntry.Started() return AppEntry.started end
function AppEntry.Add(a, b) return a + b end
function AppEntry.Greet(name) return Util.Greeting(name) end
function AppEntry.Index() local t = nil; return t.field end
function AppEntry.Any(...) return select("#", ...) end
return AppEntry
)";

const char* kUtil = R"(local Util = {}
function Util.Greeting(name) return "hello " .. name end
return Util
)";

// Instances find their methods through __index, so a method looked up on an object comes from the
// Shape table.
const char* kShape = R"(local Shape = {}
Shape.__index = Shape
function Shape.New(side) return setmetatable({ side = side }, Shape) end
function Shape:Area() return self.side * self.side end
function Shape:Scale(by) self.side = self.side * by end
return Shape
)";

// The last two modules are deliberate misfits: one returns a number instead of a table and one
// raises an error when it runs. The package still loads with them in it; the effect shows only
// when each is looked up.
ScriptTest::Sources Game() {
  return {ScriptTest::Module("FrameworkHotfix.AppEntry", kAppEntry),
          ScriptTest::Module("Game.Util", kUtil), ScriptTest::Module("Game.Shape", kShape),
          ScriptTest::Module("Game.Number", "return 42"),
          ScriptTest::Module("Game.Broken", "error('cannot load')")};
}

// Returns the caught error for inspection. If the call succeeds, it records a test failure and
// returns an empty error, so the caller's checks can still run. Exceptions of other types pass
// through.
ScriptError ErrorOf(ScriptDomain& domain, const char* method) {
  try {
    domain.InvokeStatic("FrameworkHotfix.AppEntry", method);
  } catch (const ScriptError& error) {
    return error;
  }
  ADD_FAILURE() << method << " did not fail";
  return ScriptError("");
}

}  // namespace

TEST(ScriptDomain, LoadsAPackageAndCallsStaticFunctions) {
  ScriptDomain domain;
  ScriptTest::Load(domain, Game());
  EXPECT_TRUE(domain.IsLoaded());

  // A Lua function that returns nothing gives a null Value.
  EXPECT_TRUE(domain.InvokeStatic("FrameworkHotfix.AppEntry", "Startup").IsNull());
  EXPECT_EQ(domain.InvokeStatic("FrameworkHotfix.AppEntry", "Started"), Value(true));
  // Mixes an integer and a float, so Lua adds them as floats: 2 + 0.5 gives 2.5.
  Value args[] = {Value(2), Value(0.5)};
  EXPECT_EQ(domain.InvokeStatic("FrameworkHotfix.AppEntry", "Add", args), Value(2.5));
  EXPECT_EQ(domain.CallStatic<std::string>("FrameworkHotfix.AppEntry", "Greet", "shell"),
            "hello shell");
  // A null argument keeps its place as nil even at the end of the list, so select counts three.
  EXPECT_EQ(domain.CallStatic<int>("FrameworkHotfix.AppEntry", "Any", 1, "two", nullptr), 3);
  EXPECT_EQ(lua_gettop(domain.CallThread()), 1);
}

TEST(ScriptDomain, ErrorsInDebugPackagesNameFileAndLine) {
  ScriptDomain domain;
  ScriptTest::Load(domain, Game(), true);
  ScriptError error = ErrorOf(domain, "Fail");
  EXPECT_EQ(error.Message(), "FrameworkHotfix/AppEntry.lua:3: boom");
  EXPECT_NE(error.Traceback().find("FrameworkHotfix/AppEntry.lua:3: in function"),
            std::string::npos)
      << error.Traceback();
  // The text of what() includes the traceback, while Message() holds the error line alone.
  EXPECT_NE(std::string(error.what()).find("stack traceback:"), std::string::npos);
  // The local's name in the message comes from debug information, so this exact text needs the
  // symbols package.
  EXPECT_EQ(ErrorOf(domain, "Index").Message(),
            "FrameworkHotfix/AppEntry.lua:8: attempt to index a nil value (local 't')");
}

TEST(ScriptDomain, ReleaseFormRunsStrippedChunks) {
  ScriptDomain domain;
  // Without symbols the chunks carry no file name, so the test looks for "boom" within the message
  // and does not compare the whole.
  ScriptTest::Load(domain, Game(), false);
  EXPECT_EQ(domain.CallStatic<std::string>("FrameworkHotfix.AppEntry", "Greet", "you"),
            "hello you");
  ScriptError error = ErrorOf(domain, "Fail");
  EXPECT_EQ(error.Message().find("AppEntry.lua"), std::string::npos) << error.Message();
  EXPECT_NE(error.Message().find("boom"), std::string::npos);
}

TEST(ScriptDomain, RefusesBadPackagesAndStaysEmpty) {
  // Both packages are valid in themselves; several cases below fail only because one is passed in
  // the other's place.
  const Bytes stripped = ScriptTest::Package(Game(), PackageFlavour::Stripped);
  const Bytes debug = ScriptTest::Package(Game(), PackageFlavour::Debug);
  const Bytes fewer =
      ScriptTest::Package({ScriptTest::Module("Game.Util", kUtil)}, PackageFlavour::Debug);
  const Bytes garbage{'n', 'o', 'p', 'e'};
  auto keys = Engine::Script::ScriptPackage::GenerateSigningKeys();
  struct Case {
    const char* what;
    Bytes image, symbols;
    Engine::Script::PackageTrust trust;
    const char* message;
  };
  // Each row gives image, symbols, trust and the expected log text. Empty symbols mean none were
  // supplied, and an empty trust demands no signature, so only the last row, which names a public
  // key, refuses the unsigned image.
  const Case cases[] = {
      {"garbage", garbage, {}, {}, "script package refused: package: not a script package"},
      {"debug as image",
       debug,
       {},
       {},
       "script package refused: package: expected stripped chunks"},
      {"stripped as symbols",
       stripped,
       stripped,
       {},
       "script package refused: symbols: expected chunks with debug information"},
      {"symbols of other modules",
       stripped,
       fewer,
       {},
       "script package refused: symbols lack module \"FrameworkHotfix.AppEntry\""},
      {"unsigned",
       stripped,
       {},
       {keys.publicKey},
       "script package refused: package: package is not signed"},
  };
  // A new console and domain for each row keep an earlier row's message from satisfying a later
  // check.
  for (const Case& c : cases) {
    ScriptTest::ConsoleCapture console;
    ScriptDomain domain;
    EXPECT_FALSE(domain.LoadAssembly(c.image, c.symbols, c.trust)) << c.what;
    EXPECT_TRUE(console.Sink().Contains(c.message)) << c.what;
    EXPECT_FALSE(domain.IsLoaded());
    EXPECT_EQ(domain.FindType("Game.Util"), nullptr) << c.what;
    // A refusal leaves nothing behind: the same domain then accepts a good pair.
    EXPECT_TRUE(domain.LoadAssembly(stripped, debug)) << c.what;
  }
}

TEST(ScriptDomain, LoadsOnce) {
  ScriptTest::ConsoleCapture console;
  ScriptDomain domain;
  ScriptTest::Load(domain, Game());
  // This package is valid, so the refusal can only be due to the one already loaded.
  const Bytes other = ScriptTest::Package({ScriptTest::Module("Game.Other", "return {}")},
                                          PackageFlavour::Stripped);
  EXPECT_FALSE(domain.LoadAssembly(other));
  EXPECT_TRUE(console.Sink().Contains("script package refused: a package is loaded already"));
  EXPECT_EQ(domain.FindType("Game.Other"), nullptr);
}

TEST(ScriptDomain, FindsTypesAndMethodsByNameAndParameterCount) {
  ScriptDomain domain;
  ScriptTest::Load(domain, Game());
  // Three outcomes are kept apart: an absent module and one that returns no table both give null,
  // while a module whose body raises an error throws.
  EXPECT_EQ(domain.FindType("Game.Missing"), nullptr);
  EXPECT_EQ(domain.FindType("Game.Number"), nullptr);
  EXPECT_THROW(domain.FindType("Game.Broken"), ScriptError);

  auto entry = domain.FindType("FrameworkHotfix.AppEntry");
  ASSERT_NE(entry, nullptr);
  // The count must match the declared parameters: Add(a, b) is found with 2 and not with 1.
  EXPECT_TRUE(domain.FindStaticMethod(entry, "Add", 2));
  EXPECT_FALSE(domain.FindStaticMethod(entry, "Add", 1));
  EXPECT_FALSE(domain.FindStaticMethod(entry, "Missing"));
  EXPECT_FALSE(domain.FindStaticMethod(entry, "started"));
  // A function with "..." accepts any count, here 5.
  EXPECT_TRUE(domain.FindStaticMethod(entry, "Any", 5));

  auto shape = domain.CallStatic<Engine::Script::ScriptObjectPtr>("Game.Shape", "New", 3);
  ASSERT_NE(shape, nullptr);
  auto area = domain.FindMethod(shape, "Area", 0);
  ASSERT_TRUE(area);
  // Area is declared with a colon, so its own count includes the hidden self. FindMethod leaves
  // self out, which is why 0 finds it and 1 does not.
  EXPECT_EQ(area->ParamCount(), 1);
  EXPECT_FALSE(domain.FindMethod(shape, "Area", 1));
  auto scale = domain.FindMethod(shape, "Scale", 1);
  ASSERT_TRUE(scale);
  // Scales the side from 3 to 6 in the script's own table, so the area that follows is 36.
  scale->Call<void>(shape, 2);
  EXPECT_EQ(area->Call<int>(shape), 36);
  EXPECT_EQ(area->InvokeOn(shape, {}), Value(36));
  // Unlike the lookups above, InvokeStatic throws when the module or function is absent.
  EXPECT_THROW(domain.InvokeStatic("Game.Missing", "Startup"), ScriptError);
  EXPECT_THROW(domain.InvokeStatic("FrameworkHotfix.AppEntry", "Destroy"), ScriptError);
}

TEST(ScriptDomain, ScriptsSeeOnlySafeLibraries) {
  ScriptTest::ConsoleCapture console;
  ScriptDomain domain;
  // The checks run as Lua asserts, so a failed one reaches the test as a ScriptError. They cover
  // absent libraries, trimmed os, package and debug tables, and load, which takes source text but
  // refuses the output of string.dump.
  ScriptTest::Load(domain, {ScriptTest::Module("Game.Probe", R"(
    local Probe = {}
    function Probe.Run()
      assert(io == nil and dofile == nil and loadfile == nil)
      assert(os.execute == nil and os.remove == nil and os.getenv == nil and type(os.time()) == "number")
      assert(package.loadlib == nil and package.cpath == "" and package.path == "")
      assert(debug.sethook == nil and debug.setmetatable == nil and type(debug.traceback) == "function")
      assert(not pcall(require, "io"))
      assert(require("debug").getupvalue == nil)
      local compiled, refused = load(string.dump(function() end))
      assert(compiled == nil and refused:find("binary"), refused)
      assert(load("return 1 + 1")() == 2)
      print("probe", 7, nil)
      return true
    end
    return Probe)")});
  EXPECT_EQ(domain.CallStatic<bool>("Game.Probe", "Run"), true);
  // Script print goes to the engine console, with tabs between the values and nil written out.
  EXPECT_TRUE(console.Sink().Contains("probe\t7\tnil"));
}

TEST(ScriptDomain, ReferencesOutlivingTheDomainHoldNothing) {
  Engine::Script::ScriptObjectPtr shape;
  // Optional, so that it can be declared before the domain and outlive it.
  std::optional<Engine::Script::ScriptMethod> area;
  {
    ScriptDomain domain;
    ScriptTest::Load(domain, Game());
    shape = domain.CallStatic<Engine::Script::ScriptObjectPtr>("Game.Shape", "New", 3);
    area = domain.FindMethod(shape, "Area", 0);
  }
  // Destroying the domain clears the state behind both references, so a later call throws and does
  // not enter a closed Lua state.
  EXPECT_EQ(shape->State(), nullptr);
  EXPECT_FALSE(area->IsAlive());
  EXPECT_THROW(area->Call<int>(shape), ScriptError);
}
