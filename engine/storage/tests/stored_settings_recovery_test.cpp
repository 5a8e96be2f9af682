/*
 * Checks what opening does with a path that holds no usable settings database. The parameterised
 * test builds one damaged file per table entry, remembers its bytes, opens a store over it and
 * checks both the moved file and its replacement. Two plain tests cover the neighbouring cases: an
 * empty file, which is accepted, and paths where no database can be opened, which must stay as
 * they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/storage/stored_settings.h"
#include "settings_test_support.h"

using Engine::StoredSettings;
using SettingsTest::ConsoleCapture;
using SettingsTest::KilledChild;
using SettingsTest::RawDatabase;
using SettingsTest::TempFolder;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAt(const std::filesystem::path& path, std::streamoff offset, const std::string& bytes) {
  // Opening for both in and out keeps the existing content; out alone would truncate the file.
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(offset);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A real settings file large enough to span many pages.
void WriteManySettings(const std::filesystem::path& path) {
  // The destructor saves when the function returns, so callers damage a finished file. The values
  // alone take 400 * 300 = 120000 bytes, far beyond the range overwritten below.
  StoredSettings settings(path);
  for (int key = 0; key < 400; ++key) {
    settings.SetString("key." + std::to_string(key), std::string(300, 'v'));
  }
}

struct DamagedFile {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
};

const DamagedFile kDamagedFiles[] = {
    {"not_a_database", [](const auto& path) { std::ofstream(path) << std::string(3000, 'g'); }},
    {"foreign_table_of_the_same_name",
     [](const auto& path) { RawDatabase(path).Exec("CREATE TABLE settings(name TEXT)"); }},
    {"truncated",
     [](const auto& path) {
       WriteManySettings(path);
       std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     }},
    {"pages_overwritten",
     [](const auto& path) {
       WriteManySettings(path);
       // Overwrites bytes 4096 to 12287. The SQLite header at the start stays intact, so the file
       // still looks like a database and the damage shows only further in.
       WriteAt(path, 4096, std::string(8192, '\x5a'));
     }},
    {"pages_overwritten_beside_a_live_log",
     [](const auto& path) {
       // A child killed after a write leaves a log that the fresh file must not take up.
       WriteManySettings(path);
       KilledChild child([&](const std::function<void(char)>& tell) {
         StoredSettings settings(path);
         settings.SetString("in_the_log", "x");
         settings.EndFrame();
         tell('w');
         for (;;) pause();
       });
       // Waiting for 'w' makes sure EndFrame has run before the kill, and the kill keeps the child
       // from closing its store, which would checkpoint the log.
       child.Hear();
       child.Kill();
       WriteAt(path, 4096, std::string(8192, '\x5a'));
     }},
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedFile> {
 protected:
  TempFolder mFolder;
  // Built from mFolder, which must therefore be declared first.
  std::filesystem::path mPath = mFolder / "settings.db";
};

}  // namespace

TEST_P(DamagedFileTest, IsReportedMovedAsideAndReplacedByAnEmptyFile) {
  GetParam().make(mPath);
  const std::string damaged = ReadFile(mPath);
  // Must be read before the store opens, because opening moves the log away.
  const bool hadLog = std::filesystem::exists(mFolder / "settings.db-wal");
  {
    // The capture has to exist before the store, whose constructor does the reporting. Leaving the
    // block destroys the store first, which saves "fresh".
    ConsoleCapture console;
    StoredSettings settings(mPath);
    EXPECT_TRUE(console.Contains("damaged"));
    EXPECT_TRUE(console.Contains("settings.db.corrupt"));
    EXPECT_TRUE(settings.IsPersistent());
    EXPECT_FALSE(settings.HasKey("in_the_log"));
    EXPECT_FALSE(settings.HasKey("key.1"));
    settings.SetInt("fresh", 1);
  }
  EXPECT_TRUE(ReadFile(mFolder / "settings.db.corrupt") == damaged) << "moved aside unchanged";
  // Demands a moved log only for the entries that had one.
  EXPECT_TRUE(!hadLog || std::filesystem::exists(mFolder / "settings.db.corrupt-wal"));

  // A new capture sees only messages from the reopening, where no error may appear.
  ConsoleCapture console;
  StoredSettings reopened(mPath);
  EXPECT_EQ(console.Count(Engine::LogSeverity::Error), 0);
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
  EXPECT_FALSE(reopened.HasKey("in_the_log"));
}

INSTANTIATE_TEST_SUITE_P(StoredSettings, DamagedFileTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredSettingsRecovery, AnEmptyFileIsANewStoreNotADamagedOne) {
  TempFolder folder;
  std::ofstream(folder / "settings.db").close();
  ConsoleCapture console;
  {
    StoredSettings settings(folder / "settings.db");
    settings.SetInt("a", 1);
  }
  EXPECT_EQ(StoredSettings(folder / "settings.db").GetInt("a"), 1);
  EXPECT_EQ(console.Count(Engine::LogSeverity::Error), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.db.corrupt"));
}

TEST(StoredSettingsRecovery, AnUnusablePathKeepsTheSettingsInMemoryAndTouchesNothing) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "a_folder");
  // A folder, a file inside a missing folder and an empty path: none is a regular file, so
  // OpenDatabase moves nothing aside.
  for (const auto& path :
       {folder / "a_folder", folder / "missing" / "settings.db", std::filesystem::path()}) {
    SCOPED_TRACE(path.string());
    ConsoleCapture console;
    StoredSettings settings(path);
    EXPECT_TRUE(console.Contains("kept in memory only"));
    EXPECT_FALSE(settings.IsPersistent());
    settings.SetInt("a", 1);
    settings.EndFrame();
    EXPECT_EQ(settings.GetInt("a"), 1);
    // Save fails because Flush has no database, even though the value can still be read from
    // memory.
    EXPECT_FALSE(settings.Save());
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "a_folder"));
  EXPECT_FALSE(std::filesystem::exists(folder / "a_folder.corrupt"));
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}
