/*
 * Runs small Lua scripts against the bound fixture classes and checks both directions: what
 * scripts can do with C++ objects, and what comes back to C++ when they go wrong. Most tests load
 * one script into a fresh domain, call its functions and compare results or error text. A failed
 * assert inside a script is a Lua error too, so it reaches the test as an exception. Expected
 * messages contain script line numbers, so adding or removing a line in a script means updating
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "bound_fixture.h"
#include "engine/script/script_domain.h"
#include "script_test_support.h"

using Engine::Script::ScriptDomain;
using Engine::Script::ScriptError;
using Fixture::Color;
using Fixture::Node;

namespace {

// A domain with the fixture bound and one script module, "Test.Script".
class BoundScript : public ::testing::Test {
 protected:
  void Load(const char* script) {
    Engine::Script::Bindings bindings;
    Fixture::BindAll(bindings);
    domain.Install(bindings);
    ScriptTest::Load(domain, {ScriptTest::Module("Test.Script", script)});
  }
  template <class R = void, class... A>
  R Call(const char* function, A&&... args) {
    return domain.CallStatic<R>("Test.Script", function, std::forward<A>(args)...);
  }

  ScriptDomain domain;
};

}  // namespace

// Level 3 enters both results: Twice gives 2 * 5 + 3 = 13 and Add gives 1 + 2 + 3 = 6. Reading the
// values back in C++ shows that the assignments reached the native object and the static variable,
// not just a Lua table.
TEST_F(BoundScript, StaticAndInstanceMethodsAndProperties) {
  Load(R"(local S = {}
    function S.Run()
      local node = Test.Node.Create("root")
      assert(node.Name == "root")
      node.Name = "renamed"
      node.Level = 3
      assert(node:Add(1, 2) == 6 and node:Twice(5) == 13 and node.Area == 2.0)
      node.Parent = Test.Node.New("parent")
      assert(node.Parent.Name == "parent")
      assert(Test.Tools.Sum({1, 2, 3}) == 6 and #Test.Tools.Children(3) == 3)
      assert(Test.Tools.Volume == 5)
      Test.Tools.Volume = 9
      return node
    end
    return S)");
  auto node = Call<std::shared_ptr<Node>>("Run");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetName(), "renamed");
  EXPECT_EQ(node->level, 3);
  EXPECT_EQ(node->GetParent()->GetName(), "parent");
  EXPECT_EQ(Fixture::Tools::sVolume, 9);
}

// Enumeration values are plain numbers in Lua, so Green compares equal to 2. Classes are values as
// well: they can be passed as type arguments, and a property that returns a type yields the very
// table the script knows as Test.Node.
TEST_F(BoundScript, EnumerationsNamespacesAndClassValues) {
  Load(R"(local S = {}
    function S.Run(node)
      assert(Test.Color.Green == 2 and node.Color == Test.Color.Red)
      node.Color = Test.Color.Blue
      assert(Test.Tools.Nested.Where() == "nested")
      assert(Test.Tools.TypeName(Test.Leaf) == "Test.Leaf")
      assert(rawequal(Test.Tools.NodeType, Test.Node))
      return Test.Tools.TypeName(Test.Tools.Nested)
    end
    return S)");
  auto node = Node::Create("n");
  EXPECT_EQ(Call<std::string>("Run", node), "Test.Tools.Nested");
  EXPECT_EQ(node->GetColor(), Color::Blue);
}

TEST_F(BoundScript, DerivedClassesSeeBaseMembersAndCastsAreChecked) {
  Load(R"(local S = {}
    function S.Run()
      local leaf = Test.Leaf.New("l")
      assert(leaf:Kind() == "leaf" and leaf:Add(1, 1) == 2 and leaf.Name == "l")
      assert(Test.Tools.AreaOf(leaf) == 2.0 and leaf:GetArea() == 2.0)
      assert(leaf:Is(Test.Node) and leaf:Is(Test.IShape) and not Test.Node.New("n"):Is(Test.Leaf))
      local twig = Test.Tools.Twig()
      assert(twig:Kind() == "leaf" and twig:Is(Test.Leaf) and Test.Twig == nil)
      local ok, message = pcall(leaf.Kind, Test.Node.New("n"))
      assert(not ok)
      return message
    end
    return S)");
  EXPECT_EQ(Call<std::string>("Run"),
            "Test/Script.lua:9: bad self for 'Test.Leaf.Kind' (Test.Leaf expected, got Test.Node)");
}

// Leaf is installed while its base is still unbound. Add belongs to Node, so the call works only
// if the later install also reaches the derived class; at level 0 it gives 2 + 3 = 5.
TEST(Bindings, ABaseInstalledLaterStillShowsInItsDerivedClasses) {
  ScriptDomain domain;
  Engine::Script::Bindings derived, base;
  Fixture::Leaf::Bind(derived);
  Node::Bind(base);
  domain.Install(derived);
  domain.Install(base);
  ScriptTest::Load(domain, {ScriptTest::Module("Test.Script", R"(
    return { Run = function() return Test.Leaf.New("late"):Add(2, 3) end })")});
  EXPECT_EQ(domain.CallStatic<int>("Test.Script", "Run"), 5);
}

// Table keys ignore the __eq metamethod, so finding seen[b] requires that pushing the same object
// twice gives the same Lua value, not merely an equal one.
TEST_F(BoundScript, ObjectsKeepTheirIdentity) {
  Load(R"(local S = {}
    function S.Run(a, b, c)
      local seen = { [a] = true }
      return rawequal(a, b) and a == b and seen[b] and a ~= c and not rawequal(a, c)
    end
    return S)");
  auto node = Node::Create("same");
  EXPECT_TRUE(Call<bool>("Run", node, node, Node::Create("other")));
}

// tostring must not fail on a dead object: it falls back to the class name and the state, while
// live objects show their own text.
TEST_F(BoundScript, TextOfObjectsAndValues) {
  Load(R"(local S = {}
    function S.Run(node)
      local handle = Test.Tools.Open(7)
      local texts = { tostring(node), tostring(handle) }
      handle:Release()
      node:Destroy()
      texts[3] = tostring(handle)
      texts[4] = tostring(node)
      return table.concat(texts, "|")
    end
    return S)");
  EXPECT_EQ(Call<std::string>("Run", Node::Create("root")),
            "Node(root)|Handle#7|Test.Handle (released)|Test.Node (destroyed)");
}

// The script keeps its reference in S.node while C++ destroys the node. IsAlive accepts a
// destroyed object and answers false, but reading a member raises an error.
TEST_F(BoundScript, DestroyedObjectsAreErrorsInTheScript) {
  Load(R"(local S = {}
    function S.Keep(node) S.node = node end
    function S.Alive() return Engine.Object.IsAlive(S.node) end
    function S.Use() return S.node.Name end
    return S)");
  auto node = Node::Create("doomed");
  Call("Keep", node);
  EXPECT_TRUE(Call<bool>("Alive"));
  node->Destroy();
  EXPECT_FALSE(Call<bool>("Alive"));
  try {
    Call<std::string>("Use");
    FAIL() << "a destroyed object was used";
  } catch (const ScriptError& error) {
    EXPECT_EQ(
        error.Message(),
        "Test/Script.lua:4: bad self for 'Test.Node.Name' (attempt to use a destroyed Test.Node)");
  }
}

TEST_F(BoundScript, ReleasedHandlesAreErrorsInTheScript) {
  // The counter is static, so it is reset before the script runs.
  Fixture::Handle::sReleased = 0;
  Load(R"(local S = {}
    function S.Run()
      local handle = Test.Tools.Open(7)
      assert(handle.Valid and handle.Id == 7 and Test.Tools.Peek(handle) == 7)
      assert(Test.Tools.Open(3) == Test.Tools.Open(3) and Test.Tools.Open(3) ~= handle)
      assert(handle:Release() == 7 and not Engine.Object.IsAlive(handle))
      local ok, again = pcall(function() return handle:Release() end)
      local ok2, passed = pcall(Test.Tools.Peek, handle)
      return again .. "|" .. passed
    end
    return S)");
  EXPECT_EQ(Call<std::string>("Run"),
            "Test/Script.lua:7: bad self for 'Test.Handle.Release' (attempt to use a released "
            "Test.Handle)|"
            "Test/Script.lua:8: bad argument #1 to 'Test.Tools.Peek' (attempt to use a released "
            "Test.Handle)");
  // The second Release was refused before it reached C++, so the count stays at 1.
  EXPECT_EQ(Fixture::Handle::sReleased, 1);
}

// A C++ exception crosses Lua as an ordinary error: pcall can catch it, with the script position
// put in front. Left uncaught, it returns to C++ as a ScriptError with a traceback, and the call
// thread must be back at its resting height of one value.
TEST_F(BoundScript, CppExceptionsBecomeLuaErrorsAndComeBack) {
  Load(R"(local S = {}
    function S.Caught(node)
      local ok, message = pcall(node.Fail, node, "broken gear")
      return message
    end
    function S.Uncaught(node) node:Fail("no cover") end
    return S)");
  auto node = Node::Create("n");
  EXPECT_EQ(Call<std::string>("Caught", node), "Test/Script.lua:3: broken gear");
  try {
    Call("Uncaught", node);
    FAIL() << "the exception was lost";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.Message(), "Test/Script.lua:6: no cover");
    EXPECT_NE(error.Traceback().find("Test/Script.lua:6: in function"), std::string::npos);
  }
  EXPECT_EQ(lua_gettop(domain.CallThread()), 1);
}

// Each case is a piece of Lua and a part of the message it must raise. 1.5 has no integer form,
// while 2^40 has one but doesn't fit an int, so the two fail differently. The last case raises its
// own error after the assert, so a visible metatable would give another message.
TEST_F(BoundScript, BadCallsGetClearErrors) {
  struct Case {
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {"Test.Tools.Sum('x')", "bad argument #1 to 'Test.Tools.Sum' (table expected, got string)"},
      {"Test.Tools.Sum({1, 'a'})",
       "bad argument #1 to 'Test.Tools.Sum' (element 2: integer expected, got string)"},
      {"Test.Node.New('n'):Add(1.5, 2)",
       "bad argument #1 to 'Test.Node.Add' (number has no integer representation)"},
      {"Test.Node.New('n'):Add(1)",
       "bad argument #2 to 'Test.Node.Add' (integer expected, got no value)"},
      {"Test.Node.New('n'):Add(2^40, 1)",
       "bad argument #1 to 'Test.Node.Add' (number out of range)"},
      {"Test.Tools.Peek(Test.Node.New('n'))",
       "bad argument #1 to 'Test.Tools.Peek' (Test.Handle expected, got Test.Node)"},
      {"Test.Tools.AreaOf({})",
       "bad argument #1 to 'Test.Tools.AreaOf' (Test.IShape expected, got table)"},
      {"Test.Tools.TypeName(Test.Color)",
       "bad argument #1 to 'Test.Tools.TypeName' (class expected, got table)"},
      {"Test.Node.New('n').Name = 5",
       "bad argument #1 to 'Test.Node.Name' (string expected, got integer)"},
      {"local n = Test.Node.New('n'); n.Add(5, 1, 2)",
       "bad self for 'Test.Node.Add' (Test.Node expected, got integer)"},
      {"return Test.Node.New('n').Missing", "Test.Node has no member 'Missing'"},
      {"Test.Node.New('n').Area = 3", "property 'Area' of Test.Node is read-only"},
      {"return Test.Tools.Missing", "Test.Tools has no static member 'Missing'"},
      {"Test.Tools.Extra = 1", "cannot add 'Extra' to class Test.Tools"},
      {"Test.Tools.NodeType = 1", "property 'NodeType' of Test.Tools is read-only"},
      {"assert(getmetatable(Test.Node.New('n')) == false); error('protected', 0)", "protected"},
  };
  std::string script = "local S = {}\n";
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Each case gets its own function on its own line, so one failure doesn't stop the others. Lua
    // counts from 1: case 0 becomes S[1].
    script += "S[" + std::to_string(i + 1) + "] = function() " + cases[i].code + " end\n";
  }
  script +=
      "function S.Run(i) local ok, message = pcall(S[i]); return ok and 'no error' or message "
      "end\n";
  script += "return S";
  Load(script.c_str());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string message = Call<std::string>("Run", static_cast<int>(i + 1));
    // Searches instead of comparing, because messages may start with a script position. A case
    // that raises nothing returns 'no error' and fails here.
    EXPECT_NE(message.find(cases[i].message), std::string::npos)
        << cases[i].code << "\n  got: " << message;
  }
  EXPECT_EQ(lua_gettop(domain.CallThread()), 1);
}
