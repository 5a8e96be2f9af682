/*
 * Checks that a Lua table can stand in for a C++ interface. A greeter table passed to native code
 * is wrapped in an adaptor, and virtual calls on the adaptor run the table's methods. The fixture
 * registers the adaptor, installs the bindings and loads the module before a test calls the
 * script. Tests then compare the look-up counts kept in Lua with the calls made through the static
 * native list.
 */
#include "engine/script/adaptor_instance.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/script/cross_binding_adaptor.h"
#include "engine/script/script_domain.h"
#include "script_test_support.h"

using Engine::Script::AdaptorInstance;
using Engine::Script::ScriptDomain;
using Engine::Script::ScriptObjectPtr;

namespace AdaptorFixture {

class IGreeter {
  ENGINE_TYPE(IGreeter)

 public:
  virtual ~IGreeter() = default;
  virtual std::string Greet(const std::string& name) = 0;
  virtual int Size() = 0;
  virtual void Clear() = 0;
};

// Forwards each virtual call to the script method of the same name. The number after the name
// matches the count of arguments passed on, self not included: 1 for Greet, 0 for Size and Clear.
class GreeterAdaptor : public AdaptorInstance, public IGreeter {
  ENGINE_OBJECT(GreeterAdaptor)

 public:
  explicit GreeterAdaptor(ScriptObjectPtr instance) : AdaptorInstance(std::move(instance)) {}

  std::string Greet(const std::string& name) override {
    return CallCached<std::string>(mGreet, "Greet", 1, name).value_or("");
  }
  int Size() override { return CallCached<int>(mSize, "Size", 0).value_or(0); }
  void Clear() override { CallCached(mClear, "Clear", 0); }

 private:
  // These are instance members, so what was looked up for one table is not reused for another.
  CachedMethod mGreet, mSize, mClear;
};

class GreeterAdapter : public Engine::Script::CrossBindingAdaptor {
 public:
  const Engine::TypeInfo& BaseType() const override { return IGreeter::StaticType(); }
  const Engine::TypeInfo& AdaptorType() const override { return GreeterAdaptor::StaticType(); }
  std::shared_ptr<AdaptorInstance> CreateInstance(ScriptDomain&,
                                                  ScriptObjectPtr instance) const override {
    return std::make_shared<GreeterAdaptor>(std::move(instance));
  }
};

// Native code that keeps and uses greeters.
class Greeters {
  ENGINE_TYPE(Greeters)

 public:
  static void Keep(std::shared_ptr<IGreeter> greeter) { sKept.push_back(std::move(greeter)); }
  static void KeepAll(const std::vector<std::shared_ptr<IGreeter>>& greeters) {
    sKept.insert(sKept.end(), greeters.begin(), greeters.end());
  }
  // Takes a plain reference and keeps nothing, so the adaptor made for the argument is needed only
  // until the call returns.
  static std::string GreetWith(IGreeter& greeter, const std::string& name) {
    return greeter.Greet(name);
  }
  // Needs an earlier Keep or KeepAll, since back() on an empty vector is undefined.
  static std::shared_ptr<IGreeter> Last() { return sKept.back(); }

  static void Bind(Engine::Script::Bindings& bindings) {
    bindings.Class<Greeters>()
        .StaticMethod("Keep", &Greeters::Keep)
        .StaticMethod("KeepAll", &Greeters::KeepAll)
        .StaticMethod("GreetWith", &Greeters::GreetWith)
        .StaticMethod("Last", &Greeters::Last);
  }

  static inline std::vector<std::shared_ptr<IGreeter>> sKept;
};

}  // namespace AdaptorFixture

ENGINE_REGISTER(AdaptorFixture::IGreeter, "Test.IGreeter", Game, .AsInterface())
ENGINE_REGISTER(AdaptorFixture::GreeterAdaptor, "Test.GreeterAdaptor", Game,
                .Base<Engine::Script::AdaptorInstance>().Implements<AdaptorFixture::IGreeter>())
ENGINE_REGISTER(AdaptorFixture::Greeters, "Test.Greeters", Game, .AsStatic())

using AdaptorFixture::Greeters;

namespace {

// Every method look-up on a greeter goes through __index, which counts it.
const char* kGreeter = R"(local Greeter = { lookups = {} }
  local Methods = {}
  function Methods:Greet(other) return self.name .. " greets " .. other end
  function Methods:Size() return #self.name end
  Greeter.__index = function(_, key)
    Greeter.lookups[key] = (Greeter.lookups[key] or 0) + 1
    return Methods[key]
  end
  function Greeter.New(name) return setmetatable({ name = name }, Greeter) end
  function Greeter.Lookups(key) return Greeter.lookups[key] or 0 end
  function Greeter.Keep(name) local greeter = Greeter.New(name); Test.Greeters.Keep(greeter); return greeter end
  function Greeter.KeepTwice(greeter) Test.Greeters.Keep(greeter); Test.Greeters.Keep(greeter) end
  function Greeter.RoundTrip(greeter) Test.Greeters.Keep(greeter); return rawequal(Test.Greeters.Last(), greeter) end
  function Greeter.KeepAll(a, b) Test.Greeters.KeepAll({ Greeter.New(a), Greeter.New(b) }) end
  function Greeter.GreetWith(name) return Test.Greeters.GreetWith(Greeter.New(name), "you") end
  return Greeter)";

class Adaptors : public ::testing::Test {
 protected:
  void SetUp() override {
    Greeters::sKept.clear();
    domain.RegisterCrossBindingAdaptor(std::make_shared<AdaptorFixture::GreeterAdapter>());
    Engine::Script::Bindings bindings;
    Greeters::Bind(bindings);
    domain.Install(bindings);
    ScriptTest::Load(domain, {ScriptTest::Module("Test.Greeter", kGreeter)});
  }
  // The list is static and outlives the fixture, so the adaptors, which hold script objects, are
  // dropped here while the domain still exists.
  void TearDown() override { Greeters::sKept.clear(); }
  // Calls a plain function of the module, not a method of a greeter, so reading a count doesn't
  // change it.
  int Lookups(const char* method) {
    return domain.CallStatic<int>("Test.Greeter", "Lookups", method);
  }

  ScriptDomain domain;
};

}  // namespace

// Only ann's adaptor uses Greet and Clear, but both use Size, hence counts of 1, 1 and 2 after
// three rounds. The script defines no Clear: the miss must be remembered too, or its count would
// be 3.
TEST_F(Adaptors, EachAdaptorLooksItsMethodsUpOnce) {
  domain.CallStatic("Test.Greeter", "Keep", "ann");
  domain.CallStatic("Test.Greeter", "Keep", "bo");
  ASSERT_EQ(Greeters::sKept.size(), 2u);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Greeters::sKept[0]->Greet("cy"), "ann greets cy");
    EXPECT_EQ(Greeters::sKept[1]->Size(), 2);
    Greeters::sKept[0]->Clear();
  }
  EXPECT_EQ(Greeters::sKept[0]->Size(), 3);
  EXPECT_EQ(Lookups("Greet"), 1);
  EXPECT_EQ(Lookups("Size"), 2);
  EXPECT_EQ(Lookups("Clear"), 1);
  EXPECT_EQ(lua_gettop(domain.CallThread()), 1);
}

// The same table kept twice must give the same adaptor pointer, and an adaptor sent back to Lua
// must arrive as the original table, which rawequal checks without metamethods.
TEST_F(Adaptors, ATableHasOneAdaptorWhileNativeCodeHoldsIt) {
  auto greeter = domain.CallStatic<ScriptObjectPtr>("Test.Greeter", "New", "dee");
  domain.CallStatic("Test.Greeter", "KeepTwice", greeter);
  ASSERT_EQ(Greeters::sKept.size(), 2u);
  EXPECT_EQ(Greeters::sKept[0], Greeters::sKept[1]);
  EXPECT_TRUE(domain.CallStatic<bool>("Test.Greeter", "RoundTrip", greeter));
  EXPECT_EQ(domain.CallStatic<std::string>("Test.Greeter", "GreetWith", "eve"), "eve greets you");
}

// List order must survive the conversion, so index 1 is gus. The final check shows that converting
// the elements left nothing on the call thread.
TEST_F(Adaptors, ListsOfScriptObjectsBecomeListsOfAdaptors) {
  domain.CallStatic("Test.Greeter", "KeepAll", "fay", "gus");
  ASSERT_EQ(Greeters::sKept.size(), 2u);
  EXPECT_EQ(Greeters::sKept[1]->Greet("hal"), "gus greets hal");
  EXPECT_EQ(lua_gettop(domain.CallThread()), 1);
}
