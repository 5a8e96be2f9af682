/*
 * Checks the store through its public calls and, where the file's content matters, through a
 * second, raw SQLite connection. The fixture gives each test a folder of its own. The usual path
 * is to open a store, change it, destroy it so that its destructor saves, then open a new one and
 * read back what the file kept.
 */
#include "engine/storage/stored_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "settings_test_support.h"

using Engine::StoredSettings;
using SettingsTest::ConsoleCapture;
using SettingsTest::RawDatabase;
using SettingsTest::TempFolder;

namespace {

class StoredSettingsTest : public ::testing::Test {
 protected:
  // A pointer lets a test end the store with reset(). Assigning a new Open() without it would
  // construct the second store while the first is still alive.
  std::unique_ptr<StoredSettings> Open() { return std::make_unique<StoredSettings>(mPath); }

  TempFolder mFolder;
  std::filesystem::path mPath = mFolder / "settings.db";
};

// The explicit length 3 keeps the NUL and the "b"; built from the pointer alone, the string would
// end after "a".
const std::string kNulInside("a\0b", 3);
// Pasted into SQL text, this would close the literal and drop the table. It is used as both key
// and value.
const std::string kSqlText = "x'); DROP TABLE settings; --";

}  // namespace

TEST_F(StoredSettingsTest, EdgeValuesOfEachKindComeBackAfterAReopen) {
  auto write = [](StoredSettings& settings) {
    settings.SetInt("int.min", std::numeric_limits<std::int32_t>::min());
    settings.SetInt("int.max", std::numeric_limits<std::int32_t>::max());
    settings.SetFloat("float.negative_zero", -0.0f);
    settings.SetFloat("float.denormal", std::numeric_limits<float>::denorm_min());
    settings.SetFloat("float.max", std::numeric_limits<float>::max());
    settings.SetFloat("float.infinity", -std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a real into NULL, so a NaN needs its own check after the reopen.
    settings.SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
    settings.SetFloat("float.third", 1.0f / 3.0f);
    settings.SetString("string.empty", "");
    settings.SetString("string.unicode", "h\xC3\xA9llo \xE2\x9C\x93");
    settings.SetString("string.nul", kNulInside);
    settings.SetString(kSqlText, kSqlText);
    settings.SetString("", "empty key");
  };
  auto check = [](const StoredSettings& settings) {
    EXPECT_EQ(settings.GetInt("int.min", 1), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(settings.GetInt("int.max", 1), std::numeric_limits<std::int32_t>::max());
    float negativeZero = settings.GetFloat("float.negative_zero", 1.0f);
    // -0.0f compares equal to 0.0f, so only signbit shows that the sign was kept.
    EXPECT_TRUE(negativeZero == 0.0f && std::signbit(negativeZero));
    EXPECT_EQ(settings.GetFloat("float.denormal"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(settings.GetFloat("float.max"), std::numeric_limits<float>::max());
    EXPECT_EQ(settings.GetFloat("float.infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(settings.GetFloat("float.nan")));
    EXPECT_EQ(settings.GetFloat("float.third"), 1.0f / 3.0f);
    EXPECT_TRUE(settings.HasKey("string.empty"));
    // The non-empty default tells a stored empty string from a missing key.
    EXPECT_EQ(settings.GetString("string.empty", "default"), "");
    EXPECT_EQ(settings.GetString("string.unicode"), "h\xC3\xA9llo \xE2\x9C\x93");
    EXPECT_EQ(settings.GetString("string.nul"), kNulInside);
    EXPECT_EQ(settings.GetString(kSqlText), kSqlText);
    EXPECT_EQ(settings.GetString(""), "empty key");
  };

  auto settings = Open();
  write(*settings);
  // The first check reads from memory; the one after the reset reads what a new store loaded from
  // the file.
  check(*settings);
  EXPECT_TRUE(settings->Save());
  settings.reset();
  check(*Open());
  // Two ints, six floats and five strings make 13 rows, the empty key included.
  EXPECT_EQ(RawDatabase(mPath).Text("SELECT count(*) FROM settings"), "13");
}

TEST_F(StoredSettingsTest, AKeyOfAnotherKindOrAMissingKeyGivesTheDefault) {
  auto settings = Open();
  settings->SetInt("int", 4);
  settings->SetFloat("float", 2.5f);
  settings->SetString("string", "text");

  EXPECT_EQ(settings->GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(settings->GetString("int", "d"), "d");
  EXPECT_EQ(settings->GetInt("float", -1), -1);
  EXPECT_EQ(settings->GetString("float", "d"), "d");
  EXPECT_EQ(settings->GetInt("string", -1), -1);
  EXPECT_EQ(settings->GetFloat("string", -1.0f), -1.0f);
  EXPECT_EQ(settings->GetInt("missing", 9), 9);
  EXPECT_EQ(settings->GetFloat("missing", 9.0f), 9.0f);
  EXPECT_EQ(settings->GetString("missing", "d"), "d");
  EXPECT_EQ(settings->GetInt("missing"), 0);
  EXPECT_EQ(settings->GetString("missing"), "");
  EXPECT_TRUE(settings->HasKey("int") && settings->HasKey("float") && settings->HasKey("string"));
  EXPECT_FALSE(settings->HasKey("missing"));

  // Changing the kind must replace the old value in the file as well, so the same reads are
  // repeated after a reopen.
  settings->SetString("int", "now text");
  EXPECT_EQ(settings->GetInt("int", -1), -1);
  settings.reset();
  settings = Open();
  EXPECT_EQ(settings->GetString("int"), "now text");
  EXPECT_EQ(settings->GetInt("int", -1), -1);
}

TEST_F(StoredSettingsTest, DeletesReachTheFileInEveryOrderOfChanges) {
  auto settings = Open();
  for (const char* key : {"kept", "deleted", "deleted_then_set", "set_then_deleted"}) {
    settings->SetInt(key, 1);
  }
  // Puts all four keys in the file first, so that the deletes below have rows to remove.
  ASSERT_TRUE(settings->Save());

  settings->DeleteKey("deleted");
  settings->DeleteKey("deleted_then_set");
  settings->SetInt("deleted_then_set", 2);
  settings->SetInt("set_then_deleted", 3);
  settings->DeleteKey("set_then_deleted");
  // This key is set and deleted within one frame, so the file never held it; the delete must still
  // go through without trouble.
  settings->SetInt("new_then_deleted", 4);
  settings->DeleteKey("new_then_deleted");
  settings->DeleteKey("never_there");
  EXPECT_FALSE(settings->HasKey("deleted"));
  settings->EndFrame();
  settings.reset();

  settings = Open();
  EXPECT_EQ(settings->GetInt("kept"), 1);
  EXPECT_EQ(settings->GetInt("deleted_then_set"), 2);
  for (const char* key : {"deleted", "set_then_deleted", "new_then_deleted", "never_there"}) {
    EXPECT_FALSE(settings->HasKey(key)) << key;
  }
  // Only "kept" and "deleted_then_set" remain. Counting raw rows would also reveal leftovers that
  // the store skips on loading.
  EXPECT_EQ(RawDatabase(mPath).Text("SELECT count(*) FROM settings"), "2");
}

TEST_F(StoredSettingsTest, DeleteAllClearsTheFileButKeepsLaterValues) {
  auto settings = Open();
  settings->SetInt("old", 1);
  settings->SetInt("again", 1);
  ASSERT_TRUE(settings->Save());

  settings->DeleteAll();
  EXPECT_FALSE(settings->HasKey("old"));
  // Set in the same frame as DeleteAll, so the clearing must reach the file before this value, or
  // it would be lost.
  settings->SetInt("again", 2);
  settings->SetString("new", "n");
  settings->EndFrame();
  // The destructor writes this in a second batch. If that batch cleared the table again, "again"
  // and "new" would be missing below.
  settings->SetInt("after_the_flush", 3);
  settings.reset();

  settings = Open();
  EXPECT_FALSE(settings->HasKey("old"));
  EXPECT_EQ(settings->GetInt("again"), 2);
  EXPECT_EQ(settings->GetString("new"), "n");
  EXPECT_EQ(settings->GetInt("after_the_flush"), 3);
}

TEST_F(StoredSettingsTest, ChangesStayInMemoryUntilTheEndOfTheFrame) {
  auto settings = Open();
  RawDatabase file(mPath);
  settings->SetInt("score", 10);
  settings->SetString("name", "a");
  // "0" rather than "<error>" also shows that opening already created the table.
  EXPECT_EQ(file.Text("SELECT count(*) FROM settings"), "0");

  settings->EndFrame();
  EXPECT_EQ(file.Text("SELECT value FROM settings WHERE key = 'score'"), "10");
  EXPECT_EQ(file.Text("SELECT value FROM settings WHERE key = 'name'"), "a");

  settings->SetInt("score", 11);
  settings->DeleteKey("name");
  EXPECT_EQ(file.Text("SELECT value FROM settings WHERE key = 'score'"), "10");
  settings->EndFrame();
  EXPECT_EQ(file.Text("SELECT value FROM settings WHERE key = 'score'"), "11");
  EXPECT_EQ(file.Text("SELECT value FROM settings WHERE key = 'name'"), "<none>");
}

TEST_F(StoredSettingsTest, AWriteBlockedByAnotherWriterIsReportedOnceAndRetried) {
  ConsoleCapture console;
  auto settings = Open();
  RawDatabase other(mPath);
  // Holds the write lock until the COMMIT below, so the store's writes fail in between.
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));

  settings->SetInt("level", 5);
  settings->EndFrame();
  settings->EndFrame();
  EXPECT_FALSE(settings->Save());
  EXPECT_EQ(settings->GetInt("level"), 5);
  // Three attempts failed, two by EndFrame and one by Save, yet mWriteFailing lets only the first
  // log. Save stops at Flush and so adds no message about syncing.
  EXPECT_EQ(console.Count(Engine::LogSeverity::Error), 1);
  EXPECT_TRUE(console.Contains("settings.db"));

  ASSERT_TRUE(other.Exec("COMMIT"));
  // Nothing was set since the failures: the value written here is the change that stayed pending.
  settings->EndFrame();
  EXPECT_EQ(other.Text("SELECT value FROM settings WHERE key = 'level'"), "5");
  EXPECT_TRUE(settings->Save());
}

TEST_F(StoredSettingsTest, RowsHoldingNoValidSettingAreSkippedAndCanBeOverwritten) {
  // Creates the file with its table and closes it again, so that the raw connection has somewhere
  // to insert.
  Open().reset();
  {
    RawDatabase file(mPath);
    // The columns are key, kind and value. 4294967296 is 2^32, just too wide for 32 bits: cut
    // down, it would wrongly read as 0.
    ASSERT_TRUE(
        file.Exec("INSERT INTO settings VALUES ('wide', 1, 4294967296), ('unknown_kind', 9, 'x'),"
                  "('int_as_text', 1, '12'), ('float_as_text', 2, 'x'), ('string_as_int', 3, 5),"
                  "('good', 1, 5)"));
  }
  // Skipped rows are reported while the store loads, so the capture must come before Open.
  ConsoleCapture console;
  auto settings = Open();
  EXPECT_EQ(settings->GetInt("good"), 5);
  for (const char* key :
       {"wide", "unknown_kind", "int_as_text", "float_as_text", "string_as_int"}) {
    EXPECT_FALSE(settings->HasKey(key)) << key;
    EXPECT_TRUE(console.Contains(std::string("'") + key + "'")) << key;
  }
  // Single bad rows must not condemn the whole file, or "good" would be lost with them.
  EXPECT_FALSE(std::filesystem::exists(mFolder / "settings.db.corrupt"));

  // The row skipped on loading must not stand in the way of a new value under the same key.
  settings->SetInt("wide", 3);
  settings.reset();
  EXPECT_EQ(Open()->GetInt("wide"), 3);
}
