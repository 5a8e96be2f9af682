/*
 * Checks that AtomicFileWriter either replaces a file completely or leaves the old one untouched.
 * The first tests cover plain writes, refused targets and the options. The last one forks a child
 * that writes through a DataFolder and kills it at a known point, with two pipes keeping parent
 * and child in step. Folders are also listed directly through std::filesystem, so that temporary
 * files show up too.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/data_folder.h"
#include "io_test_support.h"

using Engine::AtomicFileWriter;
using Engine::DataFolder;
using Engine::DirEntry;
using Engine::RelativePath;

namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Lists the folder unfiltered, dot files included, so a temporary file left behind makes a
// comparison fail. Sorted because the iterator gives no fixed order.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    names.push_back(item.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFileWriter, WriteFileCreatesAndReplacesLeavingNothingElseBehind) {
  IoTest::TempDir temp;
  const std::filesystem::path target = temp / "out.bin";
  ASSERT_TRUE(AtomicFileWriter::WriteFile(target, AsBytes("first")).Ok());
  EXPECT_EQ(IoTest::ReadFile(target), "first");
  // An empty write must still replace the file, not be skipped as having nothing to do.
  ASSERT_TRUE(AtomicFileWriter::WriteFile(target, AsBytes("")).Ok());
  EXPECT_EQ(IoTest::ReadFile(target), "");
  // 3 * 65536 + 5 = 196613 bytes, so the content is not a whole number of 64 KiB chunks.
  const std::string big(3 * kChunk + 5, 'b');
  ASSERT_TRUE(AtomicFileWriter::WriteFile(target, AsBytes(big)).Ok());
  EXPECT_EQ(IoTest::ReadFile(target), big);
  EXPECT_EQ(NamesIn(temp.Path()), std::vector<std::string>{"out.bin"});
}

TEST(AtomicFileWriter, WriteFileRefusesAMissingFolderOrADirectoryTarget) {
  IoTest::TempDir temp;
  const Engine::IoResult<void> missing =
      AtomicFileWriter::WriteFile(temp / "absent/out.bin", AsBytes("x"));
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Error().Code(), Engine::IoErrc::NotFound);
  EXPECT_NE(missing.Error().Message().find("folder " + (temp / "absent").string() + " not found"),
            std::string::npos)
      << missing.Error().Message();
  // Without makeFolders a failed write must not create the folder on the way.
  EXPECT_FALSE(std::filesystem::exists(temp / "absent"));

  // The directory is not empty, so the kept file shows that the refused write neither removed nor
  // replaced it.
  std::filesystem::create_directory(temp / "dir");
  IoTest::WriteFile(temp / "dir/kept.txt", "kept");
  const Engine::IoResult<void> directory = AtomicFileWriter::WriteFile(temp / "dir", AsBytes("x"));
  ASSERT_FALSE(directory.Ok());
  EXPECT_NE(directory.Error().Message().find((temp / "dir").string()), std::string::npos);
  EXPECT_EQ(IoTest::ReadFile(temp / "dir/kept.txt"), "kept");
  EXPECT_EQ(NamesIn(temp.Path()), std::vector<std::string>{"dir"});
}

TEST(AtomicFileWriter, OptionsKeepAnExistingFileSetItsModeAndMakeItsFolders) {
  IoTest::TempDir temp;
  const std::filesystem::path target = temp / "keys/deep/secret.key";
  // The same options serve both writes: the first has to create two levels of folders, the second
  // must find the file in the way.
  const AtomicFileWriter::Options keep{.replaceExisting = false, .mode = 0600, .makeFolders = true};
  ASSERT_TRUE(AtomicFileWriter::WriteFile(target, std::string_view("first"), keep).Ok());
  // The mask drops the file type bits; what remains must be exactly 0600, nothing for group or
  // others.
  EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  const Engine::IoResult<void> again =
      AtomicFileWriter::WriteFile(target, std::string_view("second"), keep);
  ASSERT_FALSE(again.Ok());
  EXPECT_EQ(again.Error().Code(), Engine::IoErrc::AlreadyExists);
  EXPECT_NE(again.Error().Message().find(target.string() + " already exists"), std::string::npos);
  EXPECT_EQ(IoTest::ReadFile(target), "first");
  // The refused second write must also have cleaned up its temporary file.
  EXPECT_EQ(NamesIn(target.parent_path()), std::vector<std::string>{"secret.key"});
}

// Kills and reaps the child however the test ends.
class Child {
 public:
  explicit Child(pid_t pid) : mPid(pid) {}
  ~Child() {
    // After an explicit Kill mPid is -1 and nothing is left to do. Without this test kill would
    // get -1, which addresses every process the caller may signal.
    if (mPid > 0) Kill();
  }
  int Kill() {
    ::kill(mPid, SIGKILL);
    // Reaping the child yields the wait status, from which the test reads that SIGKILL ended it.
    int status = 0;
    ::waitpid(std::exchange(mPid, -1), &status, 0);
    return status;
  }

 private:
  pid_t mPid;
};

// In the child: writes chunk after chunk, reporting each on `done` and waiting for a byte on
// `proceed` before the next, so the parent decides exactly how far the write gets.
[[noreturn]] void WriteForever(const DataFolder& folder, const RelativePath& target, int done,
                               int proceed) {
  auto writer = folder.BeginWrite(target);
  // _exit skips destructors and exit handlers, so the child cannot delete the temporary folder
  // that the parent still uses. The different codes tell the failed steps apart.
  if (!writer) ::_exit(2);
  std::vector<std::uint8_t> chunk(kChunk, 'n');
  char token = 0;
  while (true) {
    if (!writer->Write(chunk)) ::_exit(3);
    // Reports the finished chunk, then blocks until the parent answers. A closed pipe makes the
    // read return 0 and ends the child.
    if (::write(done, "w", 1) != 1 || ::read(proceed, &token, 1) != 1) ::_exit(4);
  }
}

TEST(AtomicFileWriter, AWriterKilledHalfWayLeavesTheOldFileWhole) {
  IoTest::TempDir temp;
  DataFolder folder = DataFolder::Open(temp / "data").Value();
  RelativePath target = RelativePath::Parse("assets/v7/res_list.txt").Value();
  // 196625 bytes of another letter than the child writes, so any mixture of old and new content
  // would show in the comparison.
  std::string old(3 * kChunk + 17, 'o');
  ASSERT_TRUE(folder.WriteText(target, old).Ok());

  int done[2];
  int proceed[2];
  ASSERT_EQ(::pipe(done), 0);
  ASSERT_EQ(::pipe(proceed), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child never returns from this call, so the lines below run in the parent alone.
  if (pid == 0) WriteForever(folder, target, done[1], proceed[0]);
  // Takes charge of the child straight after the fork, so that a failing ASSERT further down still
  // kills and reaps it. Closing the parent's copies of the child's pipe ends lets the read below
  // see end of file if the child dies, instead of waiting forever.
  Child child(pid);
  ::close(done[1]);
  ::close(proceed[0]);

  constexpr int kChunksBeforeKill = 5;
  for (int i = 0; i < kChunksBeforeKill; ++i) {
    char token = 0;
    ASSERT_EQ(::read(done[0], &token, 1), 1) << "the child stopped writing";
    // No go-ahead follows the fifth chunk, so the child is blocked in its read with exactly five
    // chunks written when it is killed.
    if (i + 1 < kChunksBeforeKill) {
      ASSERT_EQ(::write(proceed[1], "g", 1), 1);
    }
  }
  int status = child.Kill();
  ::close(done[0]);
  ::close(proceed[1]);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  EXPECT_EQ(folder.ReadText(target).Value(), old);
  // List must show the finished file only, although the partial one lies in the same folder.
  EXPECT_EQ(folder.List(target.Parent()).Value(), (std::vector<DirEntry>{{"res_list.txt", false}}));
  // The killed writer's partial file is still on disk, hidden under a temporary name.
  std::vector<std::uintmax_t> strays;
  for (const auto& item : std::filesystem::directory_iterator(temp / "data/assets/v7")) {
    if (item.path().filename() != "res_list.txt") strays.push_back(item.file_size());
  }
  // 5 * 65536 = 327680 bytes: each Write had passed its data to the system before it returned.
  EXPECT_EQ(strays, std::vector<std::uintmax_t>{kChunksBeforeKill * kChunk});

  // A stray from a killed writer must not get in the way of the next write.
  ASSERT_TRUE(folder.WriteText(target, "after").Ok());
  EXPECT_EQ(folder.ReadText(target).Value(), "after");
}

}  // namespace
