/*
 * Checks how StringTable loads the current language's JSON and answers lookups, including those
 * that miss or fail to format. Tests either use the English and French tables or give EnglishTable
 * a text of their own, then let world.Start load it. The table is static state shared by all
 * calls, so Init, Destroy and a language change decide what the next Get sees. Where bad input
 * must be logged, a Capture is set up before the start.
 */
#include "framework/i18n/string_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/value.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/testing/i18n_world.h"

using Engine::Value;
using Framework::StringTable;
using Framework::Testing::World;
using Framework::Testing::WorldSetup;

namespace {

// Supplies a table for "en" only and leaves the rest of the setup at its defaults.
WorldSetup EnglishTable(std::string table) {
  WorldSetup setup;
  setup.tables = {{"en", std::move(table)}};
  return setup;
}

// Collects the console's lines while it lives.
class Capture {
 public:
  // The console and the test share the sink. It has to be added before world.Start, because load
  // messages are written during the start.
  Capture() : sink(std::make_shared<Engine::CaptureSink>()) { Engine::Console::AddSink(sink); }
  ~Capture() { Engine::Console::RemoveSink(sink); }
  std::shared_ptr<Engine::CaptureSink> sink;
};

}  // namespace

TEST(StringTableTest, LooksUpTheTableOfTheCurrentLanguage) {
  World world(Framework::Testing::EnglishAndFrench());
  world.Start();
  EXPECT_TRUE(StringTable::Inited());
  EXPECT_EQ(StringTable::Get("UI_ok"), "OK");
  EXPECT_TRUE(StringTable::ContainsKey("UI_ok"));
  // GetWithFormat takes a span, which owns nothing, so the arguments live in a named vector.
  const std::vector<Value> gold{Value(1200)};
  EXPECT_EQ(StringTable::GetWithFormat("UI_gold", gold), "Gold: 1200");
}

TEST(StringTableTest, MissingIdsShowInAngleBrackets) {
  World world(Framework::Testing::EnglishAndFrench());
  world.Start();
  const std::vector<Value> args{Value(1)};
  EXPECT_EQ(StringTable::Get("UI_update"), "<UI_update>");
  EXPECT_EQ(StringTable::GetWithFormat("UI_update", args), "<UI_update>");
  EXPECT_FALSE(StringTable::ContainsKey("UI_update"));
  EXPECT_FALSE(StringTable::ContainsKey(""));
}

// A language without a table asset still counts as initialised; the table is just empty.
TEST(StringTableTest, WithoutATableForTheLanguageEveryLookupMisses) {
  WorldSetup setup;
  setup.languages = std::vector<int>{14};
  World world(setup);
  world.Start();
  EXPECT_TRUE(StringTable::Inited());
  EXPECT_EQ(StringTable::Get("UI_ok"), "<UI_ok>");
}

// The switch reloads the table in French, so the Init after it has nothing to do. Destroy empties
// the table but leaves the manager's language alone, which is why the last Init loads French and
// not English.
TEST(StringTableTest, InitLoadsOnceAndDestroyEmptiesTheTable) {
  World world(Framework::Testing::EnglishAndFrench());
  world.Start();
  Framework::I18nManager::SetLanguage(Framework::ELanguage::French);
  // A second Init must not reload, whatever the language is now.
  StringTable::Init();
  EXPECT_EQ(StringTable::Get("UI_ok"), "D'accord");
  StringTable::Destroy();
  EXPECT_FALSE(StringTable::Inited());
  EXPECT_EQ(StringTable::Get("UI_ok"), "<UI_ok>");
  StringTable::Init();
  EXPECT_EQ(StringTable::Get("UI_ok"), "D'accord");
}

// The samples include a lone object and an array cut short. Each must leave the table empty and
// log the asset's full path, sub path included.
TEST(StringTableTest, TextThatIsNotAnArrayLeavesTheTableEmpty) {
  for (const char* text : {R"({"Id": "UI_ok", "String": "OK"})", "[{\"Id\": ", "", "\xff\xfe"}) {
    SCOPED_TRACE(text);
    World world(EnglishTable(text));
    Capture capture;
    world.Start();
    EXPECT_EQ(StringTable::Get("UI_ok"), "<UI_ok>");
    EXPECT_TRUE(capture.sink->Contains("i18n/en/data_table/strings.txt"));
  }
}

// Entries are numbered from 0, so "entry 1" is the loose text. A non-string Id or String drops the
// entry, as with B, but C, which has no String at all, is kept with an empty text.
TEST(StringTableTest, MalformedEntriesAreSkippedAndTheFirstOfARepeatedIdCounts) {
  World world(EnglishTable(R"([
      {"Id": "A", "String": "first"}, "loose text", {"Id": 7, "String": "x"},
      {"String": "no id"}, {"Id": "B", "String": 3}, {"Id": "A", "String": "second"},
      {"Id": "C"}, {"Id": "D", "String": "fine"}])"));
  Capture capture;
  world.Start();
  EXPECT_EQ(StringTable::Get("A"), "first");
  EXPECT_FALSE(StringTable::ContainsKey("B"));
  EXPECT_TRUE(StringTable::ContainsKey("C"));
  EXPECT_EQ(StringTable::Get("C"), "");
  EXPECT_EQ(StringTable::Get("D"), "fine");
  EXPECT_TRUE(capture.sink->Contains("entry 1"));
  EXPECT_TRUE(capture.sink->Contains("repeats the id \"A\""));
}

// The entry fails twice over: one argument fills only {0}, so {1} has no value, and the last brace
// is not closed.
TEST(StringTableTest, AnEntryThatDoesNotFormatIsShownAsItIs) {
  World world(EnglishTable(R"([{"Id": "Bad", "String": "Gold {1} {"}])"));
  Capture capture;
  world.Start();
  const std::vector<Value> args{Value(5)};
  EXPECT_EQ(StringTable::GetWithFormat("Bad", args), "Gold {1} {");
  EXPECT_TRUE(capture.sink->Contains("\"Bad\""));
}
