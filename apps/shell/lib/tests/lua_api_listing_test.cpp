// What `shell --lua-api` prints, checked against every binding the shell installs: the listing
// is valid Lua, names no C++ type, declares every class it refers to, names every callback
// parameter and every bound member. It covers whatever any module binds, without a list here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "engine/script/bindings.h"
#include "framework/host/framework_bindings.h"
#include "framework/host/interpreter_entry.h"

namespace {

// The listing and the bindings are made once for the whole suite and only read by the tests. They
// come from separate calls, so the member test compares the printed text with a set of bindings
// filled on its own.
class LuaApiListing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sListing = new std::string(Framework::InterpreterEntry::LuaApi());
    sBindings = new Engine::Script::Bindings();
    Framework::FrameworkBindings::BindAll(*sBindings);
  }
  static void TearDownTestSuite() {
    delete sListing;
    delete sBindings;
  }

  static const std::string& Listing() { return *sListing; }
  static bool Has(const std::string& text) { return Listing().find(text) != std::string::npos; }

  static std::string* sListing;
  static Engine::Script::Bindings* sBindings;
};

std::string* LuaApiListing::sListing = nullptr;
Engine::Script::Bindings* LuaApiListing::sBindings = nullptr;

}  // namespace

TEST_F(LuaApiListing, ParsesAsLua) {
  // The process id keeps test processes running at the same time from writing to one another's
  // file.
  const auto path =
      std::filesystem::temp_directory_path() / ("lua_api_" + std::to_string(::getpid()) + ".lua");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before luac opens it.
  std::ofstream(path) << Listing();
  // With -p luac only parses and writes no output file. A machine without luac5.4 also gives a
  // non-zero status and fails the test.
  const int status = std::system(("luac5.4 -p " + path.string()).c_str());
  std::filesystem::remove(path);
  EXPECT_EQ(status, 0);
}

TEST_F(LuaApiListing, NamesNoCxxType) {
  EXPECT_EQ(Listing().find("::"), std::string::npos);
  EXPECT_EQ(Listing().find('<'), std::string::npos);
  EXPECT_EQ(Listing().find("std"), std::string::npos);
}

TEST_F(LuaApiListing, NamesEveryCallbackParameter) {
  // Matches a parameter called p plus digits at any place in the list: "fun(a: int, p2: string)"
  // is caught, "fun(pos: int)" is not.
  const std::regex unnamed(R"(fun\(([^)]*, )?p[0-9]+:)");
  std::smatch match;
  EXPECT_FALSE(std::regex_search(Listing(), match, unnamed)) << match.str();
}

TEST_F(LuaApiListing, DeclaresEveryClassItNames) {
  // Declarations are gathered from the whole listing first, so a class may be referred to above
  // the place that declares it.
  std::set<std::string> declared;
  const std::regex declaration(R"(---@(class|enum) ([A-Za-z0-9_.]+))");
  for (std::sregex_iterator it(Listing().begin(), Listing().end(), declaration), end; it != end;
       ++it) {
    declared.insert((*it)[2]);
  }
  // Group 2 is the rest of the line after a parameter, return or field tag, or after the comment
  // lines that list callback shapes.
  const std::regex typed(
      R"((---@param [A-Za-z0-9_]+|---@return|---@field [A-Za-z0-9_]+|\n--  ) ([^\n]+))");
  // At least one dot is required, so plain types such as int need no declaration while
  // Framework.BaseEvent does.
  const std::regex dotted(R"([A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)+)");
  for (std::sregex_iterator it(Listing().begin(), Listing().end(), typed), end; it != end; ++it) {
    // The inner iterator points into this string, so it must be a named copy that outlives the
    // loop.
    const std::string type = (*it)[2];
    for (std::sregex_iterator name(type.begin(), type.end(), dotted); name != end; ++name) {
      EXPECT_TRUE(declared.count(name->str())) << name->str() << " in: " << it->str();
    }
  }
}

TEST_F(LuaApiListing, NamesEveryBoundMember) {
  for (const auto& binding : sBindings->Classes()) {
    const std::string& name = binding->FullName();
    // The name must be followed by a line end or by " : " and a base; otherwise a longer name with
    // the same beginning could be taken for this class.
    const auto header = Listing().find("---@class " + name + "\n") != std::string::npos
                            ? Listing().find("---@class " + name + "\n")
                            : Listing().find("---@class " + name + " : ");
    ASSERT_NE(header, std::string::npos) << name;
    const auto table = Listing().find("\n" + name + " = {}\n", header);
    ASSERT_NE(table, std::string::npos) << name;
    // Only the text between the class header and its table is searched, so a field of the same
    // name in another class does not count.
    const std::string fields = Listing().substr(header, table - header);
    for (const auto* properties : {&binding->staticProperties, &binding->properties}) {
      for (const auto& property : *properties) {
        // The space after the name stops "size" from being satisfied by "sizeMax".
        EXPECT_NE(fields.find("---@field " + property.name + " "), std::string::npos)
            << name << "." << property.name;
      }
    }
    // Statics are listed with a dot and methods with a colon, as Lua calls them; the opening
    // bracket marks the end of the name.
    for (const auto& function : binding->statics) {
      EXPECT_TRUE(Has("function " + name + "." + function.name + "("))
          << name << "." << function.name;
    }
    for (const auto& function : binding->methods) {
      EXPECT_TRUE(Has("function " + name + ":" + function.name + "("))
          << name << ":" << function.name;
    }
  }
  for (const auto& enumeration : sBindings->Enums()) {
    EXPECT_TRUE(Has("---@enum " + enumeration->fullName + "\n")) << enumeration->fullName;
    for (const auto& [value, number] : enumeration->values) {
      EXPECT_TRUE(Has("  " + value + " = " + std::to_string(number) + ",\n"))
          << enumeration->fullName << "." << value;
    }
  }
}

TEST_F(LuaApiListing, ListsTheShapesOfTheShellAndOfTheGameRegistrations) {
  EXPECT_TRUE(Has("\n--   (Framework.BaseEvent)\n"));
  EXPECT_TRUE(Has("\n--   (int, int, int)\n"));
  EXPECT_TRUE(Has("\n--   (script object, script object) -> int\n"));
}
