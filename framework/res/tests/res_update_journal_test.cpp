// The update journal on a real data folder: a committed update that a kill interrupted is
// finished at the next start, a journal that does not read back whole is dropped with its
// staging, and staging without a journal is removed; the installed files survive the last two.
#include "framework/res/res_update_journal.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Engine::RelativePath;
using Engine::Testing::ReadFile;
using Framework::ResUpdateJournal;
using ERecovery = ResUpdateJournal::ERecovery;

RelativePath Path(const std::string& text) {
  return *RelativePath::Parse(text);
}

// A journal around `body` with a checksum that matches, so that only the body can be at fault.
std::string Sealed(const std::string& body) {
  char checksum[9];
  std::snprintf(
      checksum, sizeof checksum, "%08lx",
      crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  return std::string("res-update-journal 1 ") + checksum + "\n" + body;
}

// A version folder "assets/v7" holding the installed state, and a staged update of it.
class ResUpdateJournalTest : public ::testing::Test {
 protected:
  ResUpdateJournalTest()
      : folder(*Engine::DataFolder::Open(temp.Path())), journal(folder, Path("assets/v7")) {
    for (const char* entry : {"res/a.bundle", "res/ui/b.bundle", "res_list.txt", "version.txt"}) {
      Install(entry, std::string("old ") + entry);
    }
  }

  void Install(const std::string& entry, const std::string& text) {
    temp.Write("assets/v7/" + entry, text);
  }
  void Stage(const std::string& entry) {
    temp.Write("assets/v7/res_staging/" + entry, "new " + entry);
  }
  // Stages every entry and writes the journal of moving them: the commit point.
  void Commit() {
    for (const RelativePath& entry : entries) Stage(entry.Str());
    ASSERT_TRUE(journal.Write(entries).Ok());
  }
  std::string Installed(const std::string& entry) const {
    return ReadFile(temp / ("assets/v7/" + entry));
  }
  bool Leftovers() const {
    return fs::exists(temp / "assets/v7/res_staging") ||
           fs::exists(temp / "assets/v7/res_update.journal");
  }
  void ExpectOldState() const {
    for (const RelativePath& entry : entries) {
      EXPECT_EQ(Installed(entry.Str()), "old " + entry.Str());
    }
    EXPECT_FALSE(Leftovers());
  }

  Engine::Testing::TempFolder temp{"res_update_journal"};
  Engine::DataFolder folder;
  ResUpdateJournal journal;
  const std::vector<RelativePath> entries{Path("res/a.bundle"), Path("res/ui/b.bundle"),
                                          Path("res_list.txt"), Path("version.txt")};
};

TEST_F(ResUpdateJournalTest, AWholeJournalInterruptedAfterSomeMovesIsFinished) {
  Commit();
  // Killed after the first two moves.
  ASSERT_TRUE(folder.Move(journal.StagedPath(entries[0]), Path("assets/v7/res/a.bundle")).Ok());
  ASSERT_TRUE(folder.Move(journal.StagedPath(entries[1]), Path("assets/v7/res/ui/b.bundle")).Ok());

  EXPECT_EQ(journal.Recover(), ERecovery::Completed);
  for (const RelativePath& entry : entries) EXPECT_EQ(Installed(entry.Str()), "new " + entry.Str());
  EXPECT_FALSE(Leftovers());
  EXPECT_EQ(journal.Recover(), ERecovery::Nothing);
}

TEST_F(ResUpdateJournalTest, AJournalWhoseMovesAllRanIsOnlyRemoved) {
  Commit();
  for (const RelativePath& entry : entries) {
    ASSERT_TRUE(folder.Move(journal.StagedPath(entry), Path("assets/v7/" + entry.Str())).Ok());
  }
  EXPECT_EQ(journal.Recover(), ERecovery::Completed);
  EXPECT_EQ(Installed("version.txt"), "new version.txt");
  EXPECT_FALSE(Leftovers());
}

TEST_F(ResUpdateJournalTest, AJournalThatDoesNotReadBackWholeIsDroppedWithItsStaging) {
  const std::string whole = ResUpdateJournal::Encode(entries);
  std::string flipped = whole;
  flipped[flipped.size() - 5] ^= 0x01;
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"torn", whole.substr(0, whole.size() / 2)},
      {"a changed byte", flipped},
      {"no header", whole.substr(whole.find('\n') + 1)},
      {"empty", ""},
      {"not JSON", Sealed("{")},
      {"no moves", Sealed(R"({"Entries":[]})")},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    for (const RelativePath& entry : entries) Stage(entry.Str());
    temp.Write("assets/v7/res_update.journal", text);
    EXPECT_EQ(journal.Recover(), ERecovery::Discarded);
    ExpectOldState();
  }
}

TEST(ResUpdateJournalCodingTest, DecodeGivesBackWhatEncodeWrote) {
  const std::vector entries{Path("res/a.bundle"), Path("res_list.txt"), Path("version.txt")};
  EXPECT_EQ(ResUpdateJournal::Decode(ResUpdateJournal::Encode(entries)), entries);
  EXPECT_EQ(ResUpdateJournal::Decode(Sealed(R"({"Moves":["res/a.bundle"]})")),
            std::vector{Path("res/a.bundle")});
}

TEST(ResUpdateJournalCodingTest, DecodeRefusesPathsOutsideTheVersionFolderInsideStagingOrTwice) {
  for (const char* moves :
       {R"(["../escape.txt"])", R"(["/etc/passwd"])", R"(["res//a.bundle"])",
        R"(["res\\a.bundle"])", R"(["res_staging/res/a.bundle"])", R"(["res_update.journal"])",
        R"(["res/a.bundle","res/a.bundle"])", R"([7])"}) {
    SCOPED_TRACE(moves);
    EXPECT_FALSE(ResUpdateJournal::Decode(Sealed(std::string(R"({"Moves":)") + moves + "}")));
  }
}

TEST_F(ResUpdateJournalTest, StagingWithoutAJournalIsRemovedAndTheInstalledStateKept) {
  Stage("res/a.bundle");
  Stage("res_list.txt");
  EXPECT_EQ(journal.Recover(), ERecovery::Cleaned);
  ExpectOldState();
  EXPECT_EQ(journal.Recover(), ERecovery::Nothing);
}

// A writer or a folder removal killed half-way leaves hidden temporary names behind; the next
// start removes them, and nothing else.
TEST_F(ResUpdateJournalTest, WhatKilledWritersLeftIsRemovedAtTheNextStart) {
  temp.Write("assets/v7/.version.txt.tmp-0123456789abcdef", "{\"VersionName\"");
  temp.Write("assets/v7/res/ui/.b.bundle.tmp-fedcba9876543210", "half");
  temp.Write("assets/v7/.res_staging.tmp-00112233445566aa/res/a.bundle", "staged");
  temp.Write("assets/v7/res/.keep", "not a temporary name");

  EXPECT_EQ(journal.Recover(), ERecovery::Nothing);
  for (const char* left :
       {".version.txt.tmp-0123456789abcdef", "res/ui/.b.bundle.tmp-fedcba9876543210",
        ".res_staging.tmp-00112233445566aa"}) {
    EXPECT_FALSE(fs::exists(temp / (std::string("assets/v7/") + left))) << left;
  }
  EXPECT_TRUE(fs::exists(temp / "assets/v7/res/.keep"));
  ExpectOldState();
}

}  // namespace
