/*
 * Starts, runs and stops the script side of the application and checks what reaches the log, the
 * domain and the hooks at each stage. The usual order is to hand the packages to the test app,
 * start the app, call Startup, and then run frames until the script runs, because loading finishes
 * in a later frame. The signing key and the hooks are static state shared by all tests in the
 * process, so the fixture puts them back after each one. The last two tests look at the bindings
 * alone and need no app.
 */
#include "framework/host/interpreter_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/delegate.h"
#include "engine/script/bindings.h"
#include "engine/script/script_error.h"
#include "framework/testing/test_app.h"

using Engine::Script::ScriptError;
using Framework::InterpreterEntry;

namespace EntryFixture {

// A binding with a callback shape that the shell does not register.
class Shapes {
  ENGINE_TYPE(Shapes)

 public:
  // The body is empty because the call must be refused while its argument is converted.
  static void Take(Engine::Delegate<void(double, double)>) {}
};

// A game-side class by the right kind of name that has no Initialize.
class BindingsWithoutInitialize {
  ENGINE_TYPE(BindingsWithoutInitialize)
};

}  // namespace EntryFixture

// Registration makes the two classes known by name. A script still sees Test.Shapes only in a
// domain where a test installs its binding.
ENGINE_REGISTER(EntryFixture::Shapes, "Test.Shapes", Game, .AsStatic())
ENGINE_REGISTER(EntryFixture::BindingsWithoutInitialize, "Game.BindingsWithoutInitialize", Game,
                .AsStatic())

namespace {

// The module that the entry loads and whose Startup and Destroy it calls. In error texts the dots
// become slashes, as in FrameworkHotfix/AppEntry.lua.
constexpr const char* kEntryModule = "FrameworkHotfix.AppEntry";

// Line 6 raises the error that tells whether errors name file and line.
const char* kEntry = R"(local AppEntry = {}
function AppEntry.Startup() Framework.Log.Info("script started") end
function AppEntry.Destroy() Framework.Log.Info("script destroyed") end
function AppEntry.SetupDone() Framework.AppEntry.AppSetupCompleted() end
function AppEntry.Fail()
  error("boom")
end
return AppEntry)";

class InterpreterEntryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Runs while the app member still exists, so the script's Destroy can still log. Some tests
    // have already called Destroy themselves, so a second call must do no harm.
    InterpreterEntry::Destroy();
    InterpreterEntry::SetSigningPublicKey(std::nullopt);
    // The hooks capture locals of the test body by reference. One left in place would write to
    // variables that are gone when the next test starts a script.
    InterpreterEntry::SetOnInitInterpreter({});
    InterpreterEntry::SetOnAppSetupCompleted({});
  }

  // Starts the host on the app and runs frames until the script runs.
  bool StartScript(bool developmentBuild) {
    // Startup is not tried when the app itself did not start. A false result can thus come from
    // the app, from Startup or from a script that never ran, and the callers print the log to tell
    // which.
    if (!app.Start(developmentBuild) || !InterpreterEntry::Startup()) return false;
    return app.RunUntil([] { return InterpreterEntry::IsScriptRunning(); });
  }

  Framework::Testing::HostTestApp app;
};

}  // namespace

TEST_F(InterpreterEntryTest, StartupLoadsTheScriptLaterAndDestroyStopsIt) {
  app.SetScripts({Framework::Testing::Module(kEntryModule, kEntry)});
  ASSERT_TRUE(app.Start(true));
  EXPECT_EQ(InterpreterEntry::Domain(), nullptr);
  ASSERT_TRUE(InterpreterEntry::Startup());
  // The domain exists as soon as Startup returns, while the script in it runs only after its files
  // have arrived. Code that needs the script must ask IsScriptRunning and not test the domain for
  // null.
  EXPECT_NE(InterpreterEntry::Domain(), nullptr);
  EXPECT_FALSE(InterpreterEntry::IsScriptRunning()) << "the files arrive in a later frame";
  // A second Startup during loading is refused and leaves the first one alone, as the script still
  // comes up below.
  EXPECT_FALSE(InterpreterEntry::Startup());

  ASSERT_TRUE(app.RunUntil([] { return InterpreterEntry::IsScriptRunning(); })) << app.LogText();
  EXPECT_TRUE(app.Log().Contains("script started"));
  // No key is set here, which a development build accepts with this notice in the log.
  EXPECT_TRUE(app.Log().Contains("signatures are not checked"));
  EXPECT_FALSE(app.Log().Contains("script destroyed"));

  InterpreterEntry::Destroy();
  EXPECT_TRUE(app.Log().Contains("script destroyed"));
  EXPECT_EQ(InterpreterEntry::Domain(), nullptr);
  EXPECT_FALSE(InterpreterEntry::IsScriptRunning());
}

TEST_F(InterpreterEntryTest, DevelopmentBuildsRunTheDebugPackageSoErrorsNameFileAndLine) {
  app.SetScripts({Framework::Testing::Module(kEntryModule, kEntry)});
  ASSERT_TRUE(StartScript(true)) << app.LogText();
  try {
    InterpreterEntry::Domain()->CallStatic(kEntryModule, "Fail");
    FAIL() << "the script error was lost";
  } catch (const ScriptError& error) {
    // The message must match in full, so it also shows that the debug package was picked: a
    // stripped one could not name the file and line.
    EXPECT_EQ(error.Message(), "FrameworkHotfix/AppEntry.lua:6: boom");
  }
}

TEST_F(InterpreterEntryTest, ReleaseBuildsLoadOnlyTheStrippedPackageSignedWithTheKey) {
  const auto keys = Engine::Script::ScriptPackage::GenerateSigningKeys();
  InterpreterEntry::SetSigningPublicKey(keys.publicKey);
  // The secret key signs the package and its public half was given to the entry above. The last
  // argument leaves the debug symbols out.
  app.SetScripts({Framework::Testing::Module(kEntryModule, kEntry)}, &keys.secretKey, false);
  ASSERT_TRUE(StartScript(false)) << app.LogText();
  EXPECT_FALSE(app.Log().Contains("signatures are not checked"));
  try {
    InterpreterEntry::Domain()->CallStatic(kEntryModule, "Fail");
    FAIL() << "the script error was lost";
  } catch (const ScriptError& error) {
    // Without symbols the position is missing from the message, but the script's own text must
    // survive.
    EXPECT_EQ(error.Message().find(".lua:"), std::string::npos) << error.Message();
    EXPECT_NE(error.Message().find("boom"), std::string::npos);
  }
}

TEST_F(InterpreterEntryTest, PackagesThatCannotBeTrustedOrLoadedDoNotStart) {
  const auto keys = Engine::Script::ScriptPackage::GenerateSigningKeys();
  const auto otherKeys = Engine::Script::ScriptPackage::GenerateSigningKeys();
  struct Case {
    const char* name;
    bool developmentBuild;
    const Engine::Script::SigningSecretKey* signer;
    bool withSymbols;
    bool setKey;
    const char* logged;
  };
  // Each row breaks one condition for starting. The third shows that a key, once set, also binds
  // development builds; the fourth shows that a development build does not fall back to the
  // stripped package.
  const Case cases[] = {
      {"release build without a key", false, nullptr, false, false,
       "runs signed script packages only"},
      {"signed by someone else", false, &otherKeys.secretKey, false, true, "bad signature"},
      {"unsigned under a key", true, nullptr, true, true, "package is not signed"},
      {"development build without symbols", true, nullptr, false, false, "could not be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has its own app and so its own log, which keeps a message of one row from
    // satisfying the next.
    Framework::Testing::HostTestApp local;
    local.SetScripts({Framework::Testing::Module(kEntryModule, kEntry)}, c.signer, c.withSymbols);
    // The key is static, so a row without one has to clear what the row before it set.
    InterpreterEntry::SetSigningPublicKey(c.setKey ? std::optional(keys.publicKey) : std::nullopt);
    ASSERT_TRUE(local.Start(c.developmentBuild));
    // Startup succeeds even for a bad package, because the package is judged when it arrives. The
    // refusal shows up later, in the log.
    ASSERT_TRUE(InterpreterEntry::Startup());
    EXPECT_TRUE(local.RunUntil([&] { return local.Log().Contains(c.logged); })) << local.LogText();
    // A few more frames give a script that starts in spite of the message the chance to show
    // itself.
    local.RunFrames(3);
    EXPECT_FALSE(InterpreterEntry::IsScriptRunning());
    EXPECT_FALSE(local.Log().Contains("script started"));
    InterpreterEntry::Destroy();
    EXPECT_FALSE(local.Log().Contains("script destroyed")) << "nothing was loaded to stop";
  }
}

TEST_F(InterpreterEntryTest, AnErrorInTheScriptsStartupIsLoggedWithItsTracebackAndTheShellGoesOn) {
  app.SetScripts({Framework::Testing::Module(kEntryModule, R"(local AppEntry = {}
function AppEntry.Startup()
  local missing = nil
  missing.field = 1
end
function AppEntry.Destroy() Framework.Log.Info("script destroyed") end
return AppEntry)")});
  ASSERT_TRUE(app.Start(true));
  ASSERT_TRUE(InterpreterEntry::Startup());
  ASSERT_TRUE(app.RunUntil([&] { return app.Log().Contains("Startup failed"); })) << app.LogText();
  EXPECT_TRUE(
      app.Log().Contains("FrameworkHotfix.AppEntry.Startup failed: "
                         "FrameworkHotfix/AppEntry.lua:4: attempt to index a nil value"))
      << app.LogText();
  EXPECT_TRUE(app.Log().Contains("stack traceback"));
  // A script whose Startup failed does not count as running, yet its module is loaded. Destroy
  // below therefore still calls the script's Destroy, unlike for a package that was refused.
  EXPECT_FALSE(InterpreterEntry::IsScriptRunning());
  app.RunFrames(3);
  InterpreterEntry::Destroy();
  EXPECT_TRUE(app.Log().Contains("script destroyed"));
}

TEST_F(InterpreterEntryTest, TheRootsHooksRunAfterTheShellsRegistrationsAndOnSetupCompleted) {
  int initialised = 0;
  int completed = 0;
  // The hook runs between the shell's own registrations and the script's Startup, so it can add
  // bindings that Startup uses. Its checks would be skipped silently if it were not called, which
  // is why the count is tested afterwards.
  InterpreterEntry::SetOnInitInterpreter([&](Engine::Script::ScriptDomain& domain) {
    ++initialised;
    EXPECT_EQ(&domain, InterpreterEntry::Domain());
    EXPECT_TRUE(domain.IsLoaded());
    EXPECT_FALSE(app.Log().Contains("script started"));
    EXPECT_NE(domain.LuaApi().find("Framework.ResManager"), std::string::npos);
  });
  InterpreterEntry::SetOnAppSetupCompleted([&] { ++completed; });
  app.SetScripts({Framework::Testing::Module(kEntryModule, kEntry)});
  ASSERT_TRUE(StartScript(true)) << app.LogText();
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(completed, 0);
  // Completion is announced by the script through Framework.AppEntry. The count of 0 before this
  // call shows that starting the script does not announce it.
  InterpreterEntry::Domain()->CallStatic(kEntryModule, "SetupDone");
  EXPECT_EQ(completed, 1);
}

TEST_F(InterpreterEntryTest, AnUnregisteredDelegateShapeIsRefusedWithItsMessage) {
  InterpreterEntry::SetOnInitInterpreter([](Engine::Script::ScriptDomain& domain) {
    Engine::Script::Bindings bindings;
    bindings.Class<EntryFixture::Shapes>().StaticMethod("Take", &EntryFixture::Shapes::Take);
    domain.Install(bindings);
  });
  app.SetScripts({Framework::Testing::Module(kEntryModule, R"(local AppEntry = {}
function AppEntry.Startup() Test.Shapes.Take(function(a, b) end) end
function AppEntry.Destroy() end
return AppEntry)")});
  ASSERT_TRUE(app.Start(true));
  ASSERT_TRUE(InterpreterEntry::Startup());
  ASSERT_TRUE(app.RunUntil([&] { return app.Log().Contains("Startup failed"); })) << app.LogText();
  EXPECT_TRUE(
      app.Log().Contains("FrameworkHotfix/AppEntry.lua:2: bad argument #1 to "
                         "'Test.Shapes.Take' (no delegate shape registered for "
                         "(double, double))"))
      << app.LogText();
}

TEST(InterpreterEntryBindings, TheGeneratedBindingClassInstallsTheShellAndIsOptional) {
  Engine::Script::ScriptDomain domain;
  // A class that does not exist and one without Initialize both give false and no exception. The
  // listing checked next shows that neither attempt installed the shell's bindings.
  EXPECT_FALSE(InterpreterEntry::InvokeBindingClass(domain, "Game.NoSuchBindings"));
  EXPECT_FALSE(InterpreterEntry::InvokeBindingClass(domain, "Game.BindingsWithoutInitialize"));
  EXPECT_EQ(domain.LuaApi().find("Framework.ResManager"), std::string::npos);
  EXPECT_TRUE(InterpreterEntry::InvokeBindingClass(domain, InterpreterEntry::BindingClassName));
  EXPECT_NE(domain.LuaApi().find("Framework.ResManager"), std::string::npos);
}

TEST(InterpreterEntryBindings, TheListingAnnotatesEveryBindingAndShape) {
  const std::string api = InterpreterEntry::LuaApi();
  // One sample for each kind of entry: a class, a function, a base class, a field, an enum, a
  // callback and an interface. They are searched as fragments, so further bindings do not upset
  // the test.
  for (const char* expected : {
           "---@class Framework.ResManager",
           "function Framework.ResManager.LoadAsset(name, resType, onLoadSuccess) end",
           "---@class Engine.Transform : Engine.Component",
           "---@field position Framework.Vector3",
           "Framework.ResType = {",
           "function Framework.AppEntry.RegisterUpdate(callback) end",
           "Framework.IMessage",
       }) {
    EXPECT_NE(api.find(expected), std::string::npos) << expected;
  }
}
