// Every class and field set that the modules' sources register is known by name once the
// shell's layers are registered, as the shell registers them: none is left to being used first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset_kinds.h"
#include "engine/assets/field_registry.h"
#include "engine/core/type_registry.h"
#include "engine/engine_types.h"
#include "framework/framework_types.h"
#include "game/game_types.h"

namespace ShellTest {
namespace {

struct SourceText {
  std::string path;
  std::string text;
};

// The sources of the modules, without their tests, fuzz targets and benchmarks.
std::vector<SourceText> ModuleSources() {
  std::vector<SourceText> sources;
  for (const char* layer : {"engine", "framework", "game", "apps", "tools"}) {
    const std::filesystem::path root = std::filesystem::path(SHELL_SOURCE_DIR) / layer;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string path = entry.path().string();
      // The slashes make these match whole folder names, so a source file with "tests" in its own
      // name is still read.
      if (entry.path().extension() != ".cpp" || path.find("/tests/") != std::string::npos ||
          path.find("/fuzz/") != std::string::npos) {
        continue;
      }
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      sources.push_back({path, text.str()});
    }
  }
  return sources;
}

// Each match of `pattern` in the sources, with the file it is in.
std::vector<std::pair<std::smatch, std::string>> Uses(const std::vector<SourceText>& sources,
                                                     const std::regex& pattern) {
  // A match holds iterators into the text it was found in, not a copy, so the sources passed in
  // must outlive the returned list.
  std::vector<std::pair<std::smatch, std::string>> uses;
  for (const SourceText& source : sources) {
    for (auto it = std::sregex_iterator(source.text.begin(), source.text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
      uses.emplace_back(*it, source.path);
    }
  }
  return uses;
}

class RegisteredTypesTest : public testing::Test {
 protected:
  // Runs before each test, so the three registrations are repeated when several tests share a
  // process.
  void SetUp() override {
    Engine::RegisterTypes();
    Framework::RegisterTypes();
    Game::RegisterTypes();
  }

  // Kept as a member so that the texts stay alive while a test walks the matches that point into
  // them.
  const std::vector<SourceText> mSources = ModuleSources();
};

TEST_F(RegisteredTypesTest, EveryRegisteredClassIsFoundByItsFullName) {
  // Group 1 is the C++ name and group 2 the quoted full name; \s* also lets the macro's arguments
  // run over several lines.
  const auto uses = Uses(mSources, std::regex(R"(ENGINE_REGISTER\(\s*([\w:]+)\s*,\s*"([^"]+)\")"));
  // Without a lower bound, a pattern or folder list that finds nothing would pass, since the loop
  // below would check nothing.
  ASSERT_GT(uses.size(), 300u);
  for (const auto& [match, path] : uses) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(match[2].str());
    EXPECT_NE(type, nullptr) << match[1] << " (" << path << ") is not registered";
  }
}

TEST_F(RegisteredTypesTest, EveryFieldSetIsFoundForItsOwnClass) {
  // ENGINE_FIELDS gives only the C++ name while the type registry is searched by full name, so
  // this map joins the two. The key is the name as spelled in the source, so both macros must
  // spell it alike.
  std::map<std::string, std::string> fullNames;
  for (const auto& [match, path] :
       Uses(mSources, std::regex(R"(ENGINE_REGISTER\(\s*([\w:]+)\s*,\s*"([^"]+)\")"))) {
    fullNames[match[1].str()] = match[2].str();
  }
  const auto uses = Uses(mSources, std::regex(R"(ENGINE_FIELDS\(\s*([\w:]+)\s*\))"));
  ASSERT_GT(uses.size(), 50u);
  for (const auto& [match, path] : uses) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(fullNames[match[1].str()]);
    // Stops the test here, because the type is dereferenced next.
    ASSERT_NE(type, nullptr) << match[1] << " (" << path << ")";
    const Engine::ObjectFields* fields = Engine::FieldRegistry::Find(*type);
    // Finding some field set is not enough: it must also differ from what each base returns, so a
    // class that merely gets its base's fields fails.
    bool ownFields = fields != nullptr;
    for (const Engine::TypeInfo* base : type->Bases()) {
      ownFields = ownFields && fields != Engine::FieldRegistry::Find(*base);
    }
    EXPECT_TRUE(ownFields) << "the fields of " << match[1] << " (" << path << ") are not registered";
  }
}

TEST_F(RegisteredTypesTest, AssetKindsOfModulesAboveTheAssetsAreRegistered) {
  EXPECT_NE(Engine::AssetKinds::Find("audio"), nullptr);
}

}  // namespace
}  // namespace ShellTest
