// A folder of Lua sources read as a source folder's scripts/ is: modules named by their paths,
// hidden names left out, anything else refused.
#include "engine/script/script_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/testing/temp_folder.h"

namespace {

using Engine::Script::ScriptFolder;
using Engine::Testing::WriteFile;

TEST(ScriptFolderTest, ModulesAreNamedByTheirPathsSortedAndHiddenNamesLeftOut) {
  Engine::Testing::TempFolder folder;
  WriteFile(folder / "FrameworkHotfix/AppEntry.lua", "return {}");
  WriteFile(folder / "Game/Farm/Field.lua", "return 1");
  // One hidden folder and one hidden file. The .swp file does not end in .lua, so it would make
  // the whole read fail if hidden names were not skipped first.
  WriteFile(folder / ".git/config.lua", "x");
  WriteFile(folder / "Game/.Field.lua.swp", "x");
  std::string error;
  const auto sources = ScriptFolder::Read(folder.Path(), error);
  ASSERT_TRUE(sources) << error;
  // Stops the test here on a wrong count, as the lines below index both entries.
  ASSERT_EQ(sources->size(), 2u);
  EXPECT_EQ((*sources)[0].module, "FrameworkHotfix.AppEntry");
  EXPECT_EQ((*sources)[0].path, "FrameworkHotfix/AppEntry.lua");
  EXPECT_EQ((*sources)[1].module, "Game.Farm.Field");
  EXPECT_EQ((*sources)[1].text, "return 1");
}

// Covers three refusals: a folder with a stray file, a path that is a file, and a path that does
// not exist.
TEST(ScriptFolderTest, AFolderThatIsNotOneOfSourcesIsRefused) {
  Engine::Testing::TempFolder folder;
  WriteFile(folder / "scripts/Game/notes.txt", "x");
  WriteFile(folder / "scripts/Game/Farm.lua", "return {}");
  WriteFile(folder / "file.lua", "return {}");
  std::string error;
  // One foreign file refuses the whole folder, even though Farm.lua beside it is fine.
  EXPECT_FALSE(ScriptFolder::Read(folder / "scripts", error));
  EXPECT_NE(error.find("notes.txt: not a Lua source (.lua)"), std::string::npos) << error;
  EXPECT_FALSE(ScriptFolder::Read(folder / "file.lua", error));
  EXPECT_NE(error.find("file.lua: not a folder"), std::string::npos) << error;
  EXPECT_FALSE(ScriptFolder::Read(folder / "missing", error));
  // A null module means the path names none: ".lua" has nothing before its extension, and "a.luac"
  // only starts like one.
  const std::pair<const char*, const char*> names[] = {
      {"a.lua", "a"}, {"a/b.lua", "a.b"}, {".lua", nullptr}, {"a.luac", nullptr}, {"a", nullptr}};
  for (const auto& [path, module] : names) {
    const std::optional<std::string> named = ScriptFolder::ModuleName(path);
    EXPECT_EQ(named.value_or("(none)"), module ? module : "(none)") << path;
  }
}

}  // namespace
