/*
 * Checks the Lua annotation text that a domain produces for its bindings and callback shapes. The
 * shared fixture's bindings are extended with three static methods and installed, two delegate
 * shapes are registered, and the finished listing is searched for fragments. A fragment may stand
 * anywhere in the text, so only the one position comparison at the end checks order.
 */
#include "engine/script/api_listing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bound_fixture.h"
#include "engine/script/script_domain.h"

TEST(ApiListing, WritesEveryBindingAsAnnotations) {
  Engine::Script::Bindings bindings;
  Fixture::BindAll(bindings);
  // These cover a callback whose parameters are named, one whose parameter gets the fallback name
  // p1, and a result type that nothing binds.
  bindings.Class<Fixture::Tools>()
      .StaticMethod("Each", [](const Engine::Delegate<bool(int, const std::string&)>&) {},
                    {"visit(level, label)"})
      .StaticMethod("Anonymous", [](const Engine::Delegate<void(int)>&) {}, {"callback"})
      .StaticMethod("NewTwig", [] { return std::make_shared<Fixture::Twig>(); });
  Engine::Script::ScriptDomain domain;
  domain.Install(bindings);
  // A method delegate lists only parameters and prints as (int, string); a function delegate puts
  // its result first, so <bool, Color> prints as (Test.Color) -> bool.
  domain.RegisterMethodDelegate<int, std::string>();
  domain.RegisterFunctionDelegate<bool, Fixture::Color>();
  const std::string listing = domain.LuaApi();

  // A leading newline ties a fragment to the start of a line, so "\nTest = {}" cannot match the
  // tail of a longer name.
  const char* expected[] = {
      "---@meta\n",
      "\nEngine = {}\n",
      "---@class Engine.Object\nEngine.Object = {}\n",
      "---@param type table\n---@return boolean\nfunction Engine.Object:Is(type) end\n",
      "---@param value any\n---@return boolean\nfunction Engine.Object.IsAlive(value) end\n",
      "\nTest = {}\n",
      "---@enum Test.Color\nTest.Color = {\n  Red = 1,\n  Green = 2,\n  Blue = 4,\n}\n",
      "---@class Test.Node : Engine.Object, Test.IShape\n"
      "---@field Name string\n---@field Parent Test.Node\n---@field Color Test.Color\n"
      "---@field Level integer\n---@field Area number (read-only)\nTest.Node = {}\n",
      "---@param name string\n---@return Test.Node\nfunction Test.Node.New(name) end\n",
      "---@param a integer\n---@param b integer\n---@return integer\nfunction Test.Node:Add(a, b) "
      "end\n",
      "---@param x integer\n---@return integer\nfunction Test.Node:Twice(x) end\n",
      "---@class Test.Leaf : Test.Node\n",
      "---@class Test.Handle\n---@field Id integer (read-only)\n",
      "---@return integer\nfunction Test.Handle:Release() end\n",
      "---@class Test.Tools\n---@field Volume integer\n---@field NodeType table (read-only)\n",
      "---@param values integer[]\n---@return integer\nfunction Test.Tools.Sum(values) end\n",
      "---@param visit fun(level: integer, label: string): boolean\n"
      "function Test.Tools.Each(visit) end\n",
      "---@param callback fun(p1: integer)\nfunction Test.Tools.Anonymous(callback) end\n",
      // Named by a bound member, bound by nobody: declared with its bound bases.
      "---@class Test.Twig : Test.Leaf\nTest.Twig = {}\n",
      "---@class Test.Tools.Nested\nTest.Tools.Nested = {}\n",
      "\n-- Callback shapes that native code accepts from the script:\n--   (int, string)\n"
      "--   (Test.Color) -> bool\n",
  };
  for (const char* fragment : expected) {
    EXPECT_NE(listing.find(fragment), std::string::npos) << "missing:\n"
                                                         << fragment << "\nin:\n"
                                                         << listing;
  }
  // Lua can assign Test.Tools.Nested only once the table Test.Tools exists. If the outer line were
  // missing, find would give npos, the largest value, and this would fail too.
  EXPECT_LT(listing.find("Test.Tools = {}"), listing.find("Test.Tools.Nested = {}"));
  // Written from the bindings alone, without the domain, the listing has no Engine.Object.
  EXPECT_EQ(Engine::Script::ApiListing::Write(bindings).find("Engine.Object = {}"),
            std::string::npos);
}
