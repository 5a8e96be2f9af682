/*
 * Exercises the typed Stack conversions against a live Lua state. A value either goes from C++ to
 * Lua and back through RoundTrip, or is produced by a Lua snippet and converted by Read; ReadError
 * wraps a Read that is expected to fail and turns the exception into text, so refusals are
 * compared word for word. SetUp binds the fixture classes and takes the state from the domain
 * before a test body runs, and TearDown demands an empty stack afterwards.
 */
#include "engine/script/stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bound_fixture.h"
#include "engine/script/script_domain.h"

using Engine::Value;
using Engine::Script::ConversionError;
using Engine::Script::ScriptDomain;
using Engine::Script::Stack;

namespace {

class StackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Script::Bindings bindings;
    Fixture::BindAll(bindings);
    domain.Install(bindings);
    state = domain.State();
  }
  // Read empties the stack itself, so this mainly guards RoundTrip: a Push that left two values
  // would leave one behind after the single pop.
  void TearDown() override { EXPECT_EQ(lua_gettop(state), 0); }

  // V selects the Stack that pushes and T the one that reads, so the two may differ: an int64 of
  // -128 can be read back as an int8. Use it for conversions that succeed, because the pop comes
  // after Check.
  template <class T, class V>
  T RoundTrip(const V& value) {
    Stack<V>::Push(state, value);
    T back = Stack<T>::Check(state, -1);
    lua_pop(state, 1);
    return back;
  }

  // Runs Lua text that leaves one value, then reads it as T.
  template <class T>
  T Read(const char* code) {
    // The message is streamed on failure alone. On success lua_tostring would turn a number result
    // into a string in place and spoil the read below.
    EXPECT_EQ(luaL_dostring(state, code), LUA_OK) << lua_tostring(state, -1);
    try {
      T value = Stack<T>::Check(state, -1);
      lua_settop(state, 0);
      return value;
    } catch (...) {
      // The stack is emptied on the throwing path too, so one test can make several failing reads
      // in a row.
      lua_settop(state, 0);
      throw;
    }
  }

  // An exception of another type passes through and fails the test; a read that succeeds gives "no
  // error", which then shows up as a mismatch.
  std::string ReadError(const std::function<void()>& read) {
    try {
      read();
    } catch (const ConversionError& error) {
      return error.what();
    }
    return "no error";
  }

  ScriptDomain domain;
  lua_State* state = nullptr;
};

}  // namespace

TEST_F(StackTest, ValuesRoundTrip) {
  auto node = Fixture::Node::Create("n");
  const Value values[] = {Value(), Value(true), Value(-7), Value(2.5), Value("text"), Value(node)};
  for (const Value& value : values) EXPECT_EQ(RoundTrip<Value>(value), value) << value.ToString();
  // Lua does not keep the exact kind: an unsigned 5 returns as a signed integer, bytes return as a
  // string, and 2^63, one above the largest Lua integer, returns as a double.
  EXPECT_EQ(RoundTrip<Value>(Value(std::uint64_t{5})), Value(5));
  EXPECT_EQ(RoundTrip<Value>(Value(Engine::Bytes{'h', 'i'})), Value("hi"));
  EXPECT_EQ(RoundTrip<Value>(Value(std::uint64_t{1} << 63)), Value(9223372036854775808.0));

  Value table = Read<Value>("return {}");
  ASSERT_NE(table.AsObjectOf<Engine::Script::ScriptObject>(), nullptr);
  EXPECT_TRUE(table.AsObjectOf<Engine::Script::ScriptObject>()->IsTable());
  EXPECT_EQ(ReadError([this] { Read<Value>("return Test.Tools.Open(1)"); }),
            "Test.Handle is a value, not an object");
}

TEST_F(StackTest, IntegersStayInRange) {
  EXPECT_EQ(RoundTrip<std::uint64_t>(std::uint64_t{1} << 63), std::uint64_t{1} << 63);
  EXPECT_EQ(RoundTrip<std::int8_t>(std::int64_t{-128}), -128);
  // A float with a whole value is accepted as an integer, while 0.5 below is refused rather than
  // truncated.
  EXPECT_EQ(Read<int>("return 3.0"), 3);
  EXPECT_EQ(ReadError([this] { Read<std::int8_t>("return 300"); }), "number out of range");
  EXPECT_EQ(ReadError([this] { Read<std::uint32_t>("return -1"); }), "number out of range");
  EXPECT_EQ(ReadError([this] { Read<int>("return 0.5"); }), "number has no integer representation");
  // Strings and numbers are not coerced into each other, although Lua's own conversion functions
  // would accept both of these.
  EXPECT_EQ(ReadError([this] { Read<int>("return '5'"); }), "integer expected, got string");
  EXPECT_EQ(ReadError([this] { Read<std::string>("return 5"); }), "string expected, got integer");
  EXPECT_EQ(ReadError([this] { Read<bool>("return nil"); }), "boolean expected, got nil");
}

TEST_F(StackTest, JsonRoundTripsThroughTables) {
  // The sample includes what a plain Lua table cannot express: a null inside a list, where nil
  // would leave a hole, and an empty object, which looks the same as an empty list.
  auto json = nlohmann::json::parse(
      R"({"list": [1, 2.5, null, "x", {"deep": [true]}], "empty": {}, "n": -3})");
  EXPECT_EQ(RoundTrip<nlohmann::json>(json), json);
  EXPECT_EQ(Read<nlohmann::json>("return { 3, 2, 1 }"), nlohmann::json::parse("[3, 2, 1]"));
}

TEST_F(StackTest, JsonRefusesWhatItCannotHold) {
  EXPECT_EQ(ReadError([this] { Read<nlohmann::json>("return { f = print }"); }),
            "function cannot be converted to JSON");
  // Neither table is an unbroken list from 1 to n: the first also has a string key, the second
  // lacks index 2. Both are therefore treated as objects, whose number keys are refused.
  for (const char* mixed : {"return { 1, 2, x = 3 }", "return { [1] = 'a', [3] = 'c' }"}) {
    EXPECT_EQ(ReadError([this, mixed] { Read<nlohmann::json>(mixed); }),
              "JSON object keys must be strings, got number")
        << mixed;
  }
  // The table contains itself, so the depth limit is what ends the walk.
  EXPECT_EQ(ReadError([this] { Read<nlohmann::json>("local t = {}; t.t = t; return t"); }),
            "JSON nested deeper than 200 levels");
}

TEST_F(StackTest, ListsAndOptionals) {
  EXPECT_EQ(RoundTrip<std::vector<std::string>>(std::vector<std::string>{"a", "b"}),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Read<std::optional<int>>("return nil"), std::nullopt);
  EXPECT_EQ(Read<std::optional<int>>("return 4"), 4);
  // Elements are counted from 1 as in Lua, and the element's own error follows the position.
  EXPECT_EQ(ReadError([this] { Read<std::vector<int>>("return { 1, 'two' }"); }),
            "element 2: integer expected, got string");
}
