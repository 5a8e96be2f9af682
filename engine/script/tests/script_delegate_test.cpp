/*
 * Tests the path of a Lua function into native code: it is passed to a bound method, becomes a
 * delegate of a registered shape, and is later called from C++ or from another script. One fixture
 * class stores such delegates and the other uses them during a call, through named std::function
 * types that need a converter as well. The tests cover removal, coroutines, refused shapes,
 * results, errors, and a delegate that outlives its domain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/multicast_delegate.h"
#include "engine/script/script_domain.h"
#include "script_test_support.h"

using Engine::Script::ScriptDomain;
using Engine::Script::ScriptError;
using Engine::Script::ScriptObjectPtr;

namespace DelegateFixture {

// Keeps delegates beyond the script call that handed them over, so tests can fire them later from
// either side.
class Events : public Engine::Object {
  ENGINE_OBJECT(Events)

 public:
  using Handler = Engine::Delegate<void(int, const std::string&)>;
  using Filter = Engine::Delegate<bool(const Engine::Value&)>;

  void Add(Handler handler) { mHandlers.Add(std::move(handler)); }
  // Takes out one match at most. It relies on a delegate made anew from the same Lua function
  // comparing equal to the stored one.
  bool Remove(const Handler& handler) { return mHandlers.RemoveFirst(handler); }
  int Count() const { return static_cast<int>(mHandlers.Count()); }
  void Fire(int code, const std::string& text) const { mHandlers.Invoke(code, text); }
  // No test registers a shape with a 64-bit integer parameter, so a script that calls this is
  // refused.
  void OnTick(Engine::Delegate<void(std::int64_t)> tick) { mTick = std::move(tick); }
  void SetFilter(Filter filter) { mFilter = std::move(filter); }
  // Lets a test call the filter straight from C++ and catch what it throws.
  const Filter& GetFilter() const { return mFilter; }

  static void Bind(Engine::Script::Bindings& bindings) {
    bindings.Class<Events>()
        .Method("Add", &Events::Add)
        .Method("Remove", &Events::Remove)
        .Method("Fire", &Events::Fire)
        .Method("OnTick", &Events::OnTick)
        .Method("SetFilter", &Events::SetFilter)
        .Property("Count", &Events::Count);
  }

 private:
  Engine::MulticastDelegate<void(int, const std::string&)> mHandlers;
  Engine::Delegate<void(std::int64_t)> mTick;
  Filter mFilter;
};

// A named callback type of its own, as engine UI callbacks and list comparisons are.
using Comparison = std::function<int(const ScriptObjectPtr&, const ScriptObjectPtr&)>;
using Predicate = std::function<bool(const ScriptObjectPtr&)>;

class Sorter {
  ENGINE_TYPE(Sorter)

 public:
  // Takes the list by value, so sorting reorders this copy and the caller's list keeps its order.
  static std::vector<ScriptObjectPtr> Sort(std::vector<ScriptObjectPtr> items,
                                           const Comparison& compare) {
    // Turns a three-way result into the strict ordering std::sort requires: ranks 1 and 3 give -2,
    // so the first goes ahead, while equal ranks give 0 and neither precedes the other.
    std::sort(items.begin(), items.end(),
              [&compare](const auto& a, const auto& b) { return compare(a, b) < 0; });
    return items;
  }
  // No test registers a converter for Predicate, which makes this the refused case.
  static int CountIf(const std::vector<ScriptObjectPtr>& items, const Predicate& predicate) {
    return static_cast<int>(std::count_if(items.begin(), items.end(), predicate));
  }

  static void Bind(Engine::Script::Bindings& bindings) {
    bindings.Class<Sorter>()
        .StaticMethod("Sort", &Sorter::Sort)
        .StaticMethod("CountIf", &Sorter::CountIf);
  }
};

}  // namespace DelegateFixture

// These names are what scripts and messages use: Test.Sorter.Sort in a script, 'Test.Events.Add'
// in an error.
ENGINE_REGISTER(DelegateFixture::Events, "Test.Events", Game, .Base<Engine::Object>())
ENGINE_REGISTER(DelegateFixture::Sorter, "Test.Sorter", Game, .AsStatic())

using DelegateFixture::Events;

namespace {

class ScriptDelegates : public ::testing::Test {
 protected:
  // The module name also yields the path Test/Script.lua, which the expected error messages begin
  // with.
  void Load(const char* script) {
    Engine::Script::Bindings bindings;
    Events::Bind(bindings);
    DelegateFixture::Sorter::Bind(bindings);
    domain.Install(bindings);
    ScriptTest::Load(domain, {ScriptTest::Module("Test.Script", script)});
  }
  template <class R = void, class... A>
  R Call(const char* function, A&&... args) {
    return domain.CallStatic<R>("Test.Script", function, std::forward<A>(args)...);
  }

  ScriptDomain domain;
};

const char* kHandlers = R"(local S = { log = {} }
  function S.Record(code, text) S.log[#S.log + 1] = code .. ":" .. text end
  function S.Other(code) S.log[#S.log + 1] = "other" .. code end
  function S.Add(events, which) events:Add(S[which]) end
  function S.Remove(events, which) return events:Remove(S[which]) end
  function S.Log() local text = table.concat(S.log, ","); S.log = {}; return text end
  function S.Tick(events) events:OnTick(function() end) end
  function S.Filter(events, body) events:SetFilter(load("local x = ... " .. body)) end
  function S.Failing(events) events:Add(function(code) error("handler " .. code) end) end
  function S.FireInCoroutine(events)
    local run = coroutine.wrap(function()
      events:Fire(1, "in")
      coroutine.yield()
      events:Fire(2, "again")
    end)
    run()
    events:Fire(0, "between")
    run()
    return S.Log()
  end
  return S)";

}  // namespace

TEST_F(ScriptDelegates, RegisteredShapesBecomeDelegatesThatRemoveByFunction) {
  domain.RegisterMethodDelegate<int, std::string>();
  Load(kHandlers);
  auto events = std::make_shared<Events>();
  Call("Add", events, "Record");
  Call("Add", events, "Other");
  Call("Add", events, "Record");
  events->Fire(1, "a");
  // Handlers run in the order added, and one added twice runs twice. Other ignores the text
  // argument, hence "other1".
  EXPECT_EQ(Call<std::string>("Log"), "1:a,other1,1:a");

  // Only one of the two Record entries goes, so after Other is removed as well, one handler of
  // three is left to log "2:b".
  EXPECT_TRUE(Call<bool>("Remove", events, "Record"));
  EXPECT_TRUE(Call<bool>("Remove", events, "Other"));
  EXPECT_FALSE(Call<bool>("Remove", events, "Other"));
  events->Fire(2, "b");
  EXPECT_EQ(Call<std::string>("Log"), "2:b");
  EXPECT_EQ(events->Count(), 1);
}

// The first run fires 1 and yields, the main script then fires 0, and the resumed coroutine fires
// 2, so a callback has to work on whichever Lua thread is running.
TEST_F(ScriptDelegates, CallbacksRunFromInsideScriptsAndCoroutines) {
  domain.RegisterMethodDelegate<int, std::string>();
  Load(kHandlers);
  auto events = std::make_shared<Events>();
  Call("Add", events, "Record");
  EXPECT_EQ(Call<std::string>("FireInCoroutine", events), "1:in,0:between,2:again");
  // The call thread rests with one value on its stack; a higher top would mean that a callback
  // left something behind.
  EXPECT_EQ(lua_gettop(domain.CallThread()), 1);
}

TEST_F(ScriptDelegates, UnregisteredShapesAreRefusedByName) {
  // Registers (int) only, to show that a shape must match in full: the handler needs (int,
  // string).
  domain.RegisterMethodDelegate<int>();
  Load(kHandlers);
  auto events = std::make_shared<Events>();
  try {
    Call("Add", events, "Record");
    FAIL() << "an unregistered shape was accepted";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.Message(),
              "Test/Script.lua:4: bad argument #1 to 'Test.Events.Add' (no delegate shape "
              "registered for (int, string))");
  }
  try {
    Call("Tick", events);
    FAIL() << "an unregistered shape was accepted";
  } catch (const ScriptError& error) {
    EXPECT_NE(error.Message().find("no delegate shape registered for (long)"), std::string::npos);
  }
  // The refusal comes while the argument is converted, before Add runs, so nothing was stored.
  EXPECT_EQ(events->Count(), 0);
}

TEST_F(ScriptDelegates, FunctionShapesReturnTheScriptsResult) {
  domain.RegisterFunctionDelegate<bool, Engine::Value>();
  Load(kHandlers);
  auto events = std::make_shared<Events>();
  Call("Filter", events, "return x > 2");
  EXPECT_TRUE(events->GetFilter()(Engine::Value(3)));
  EXPECT_FALSE(events->GetFilter()(Engine::Value(1)));
  // Setting this filter succeeds, because a result can be checked only when the function is
  // called. A string is refused rather than taken as true, although Lua itself would treat it so.
  Call("Filter", events, "return 'yes'");
  try {
    events->GetFilter()(Engine::Value(3));
    FAIL() << "a bad result was accepted";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.Message(), "bad result from a script function (boolean expected, got string)");
  }
}

TEST_F(ScriptDelegates, ScriptErrorsInCallbacksCarryTheTraceback) {
  domain.RegisterMethodDelegate<int, std::string>();
  Load(kHandlers);
  auto events = std::make_shared<Events>();
  Call("Failing", events);
  try {
    // The Lua error leaves through the native Fire as a ScriptError, with the script's position in
    // its message and the call stack kept apart in the traceback.
    events->Fire(7, "x");
    FAIL() << "the script error was lost";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.Message(), "Test/Script.lua:9: handler 7");
    EXPECT_NE(error.Traceback().find("Test/Script.lua:9: in function"), std::string::npos);
  }
  // A failed callback must restore the stack just as a successful one does.
  EXPECT_EQ(lua_gettop(domain.CallThread()), 1);
}

// The inner scope destroys the domain while events still holds its delegate. Firing must then
// neither throw nor reach the closed Lua state, and the entry stays in the list, so the count is
// still 1.
TEST(ScriptDelegate, DoesNothingOnceItsDomainIsGone) {
  auto events = std::make_shared<Events>();
  {
    ScriptDomain domain;
    domain.RegisterMethodDelegate<int, std::string>();
    Engine::Script::Bindings bindings;
    Events::Bind(bindings);
    domain.Install(bindings);
    ScriptTest::Load(domain, {ScriptTest::Module("Test.Script", kHandlers)});
    domain.CallStatic("Test.Script", "Add", events, "Record");
  }
  events->Fire(1, "after");
  EXPECT_EQ(events->Count(), 1);
}

TEST_F(ScriptDelegates, ConvertersTurnScriptFunctionsIntoNamedCallbackTypes) {
  using Compare = int(ScriptObjectPtr, ScriptObjectPtr);
  // The converter receives a delegate of this shape, so the shape has to be registered besides the
  // converter.
  domain.RegisterFunctionDelegate<int, ScriptObjectPtr, ScriptObjectPtr>();
  int converted = 0;
  domain.RegisterDelegateConverter<DelegateFixture::Comparison, Compare>(
      [&converted](Engine::Delegate<Compare> compare) {
        ++converted;
        // Captures the delegate by value, since the returned callback is used after the
        // converter's parameter is gone.
        return DelegateFixture::Comparison(
            [compare](const auto& a, const auto& b) { return compare(a, b); });
      });
  // The items have ranks 3, 1, 4, 2, so the first sorted item must be items[2]. The rawequal check
  // proves that the very same table comes back from native code, not a copy of it.
  Load(R"(local S = { compared = 0 }
    function S.Run()
      local items = { { rank = 3 }, { rank = 1 }, { rank = 4 }, { rank = 2 } }
      local sorted = Test.Sorter.Sort(items, function(a, b)
        S.compared = S.compared + 1
        return a.rank - b.rank
      end)
      local ranks = {}
      for i, item in ipairs(sorted) do ranks[i] = item.rank end
      assert(rawequal(sorted[1], items[2]))
      return table.concat(ranks, ",") .. " after " .. (S.compared > 0 and "comparisons" or "none")
    end
    function S.Unconverted() return Test.Sorter.CountIf({}, function() return true end) end
    return S)");
  EXPECT_EQ(Call<std::string>("Run"), "1,2,3,4 after comparisons");
  // Conversion happens once for the argument, not once per comparison.
  EXPECT_EQ(converted, 1);
  try {
    // The list is empty and the predicate would never run, yet the call fails, because arguments
    // are converted first.
    Call<int>("Unconverted");
    FAIL() << "a callback type without converter was accepted";
  } catch (const ScriptError& error) {
    EXPECT_NE(error.Message().find("no delegate converter registered for (script object) -> bool"),
              std::string::npos)
        << error.Message();
  }
}
