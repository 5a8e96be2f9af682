/*
 * Exercises DataFolder on a real temporary directory: writing, reading, listing, moving, deleting
 * and mapping paths. Most tests act through the folder and then look at the disk directly, since
 * List hides temporary files and would not reveal leftovers. The link tests place symbolic links
 * in the root by hand and expect those leading outside to be refused and those staying inside to
 * be followed.
 */
#include "engine/io/data_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/io/detail/temporary_name.h"
#include "io_test_support.h"

using Engine::DataFolder;
using Engine::DirEntry;
using Engine::IoErrc;
using Engine::RelativePath;
using IoTest::ReadFile;
using IoTest::WriteFile;

namespace {

// For literals known to be valid: Value throws on text that Parse refuses, which fails the test.
RelativePath Path(std::string_view text) {
  return RelativePath::Parse(text).Value();
}

// The order of the members matters: they are initialised from top to bottom, and each is built
// from the one before it.
class DataFolderTest : public testing::Test {
 protected:
  IoTest::TempDir mTemp;
  std::filesystem::path mRoot = mTemp / "data";
  DataFolder mFolder = DataFolder::Open(mRoot).Value();
};

TEST_F(DataFolderTest, WritesCreateParentsAndReplaceWholeFiles) {
  ASSERT_TRUE(mFolder.WriteText(Path("assets/v7/version.txt"), "first, longer content").Ok());
  // Shorter than the first content, so a write over the old file without truncation would leave a
  // tail behind; the size must be 6.
  ASSERT_TRUE(mFolder.WriteText(Path("assets/v7/version.txt"), "second").Ok());
  EXPECT_EQ(mFolder.ReadText(Path("assets/v7/version.txt")).Value(), "second");
  EXPECT_EQ(ReadFile(mRoot / "assets/v7/version.txt"), "second");
  EXPECT_EQ(mFolder.FileSize(Path("assets/v7/version.txt")).Value(), 6u);

  // Zeros at both ends and a 255 show that binary content is neither cut at a zero nor converted.
  Engine::Bytes bytes{0, 1, 255, 0};
  ASSERT_TRUE(mFolder.WriteBytes(Path("blob"), bytes).Ok());
  EXPECT_EQ(mFolder.ReadBytes(Path("blob")).Value(), bytes);
  ASSERT_TRUE(mFolder.WriteText(Path("empty"), "").Ok());
  EXPECT_EQ(mFolder.ReadText(Path("empty")).Value(), "");
}

TEST_F(DataFolderTest, ListsSortedChildrenWithTheirKind) {
  ASSERT_TRUE(mFolder.WriteText(Path("b.txt"), "b").Ok());
  ASSERT_TRUE(mFolder.WriteText(Path("a/inner.txt"), "a").Ok());
  ASSERT_TRUE(mFolder.CreateDirectory(Path("c/d")).Ok());
  // Repeated on purpose: creating a directory that exists is a success.
  ASSERT_TRUE(mFolder.CreateDirectory(Path("c/d")).Ok());

  // "a" and "c" were never created by name, only as parents, and "b.txt" was written first yet is
  // listed second.
  EXPECT_EQ(mFolder.List().Value(),
            (std::vector<DirEntry>{{"a", true}, {"b.txt", false}, {"c", true}}));
  EXPECT_EQ(mFolder.List(Path("c")).Value(), (std::vector<DirEntry>{{"d", true}}));
  EXPECT_TRUE(mFolder.IsDirectory(Path("c/d")));
  EXPECT_TRUE(mFolder.Exists(Path("b.txt")));
  EXPECT_FALSE(mFolder.IsDirectory(Path("b.txt")));
  EXPECT_FALSE(mFolder.Exists(Path("nope")));
}

TEST_F(DataFolderTest, AWriteInProgressIsInvisibleAndAnAbandonedOneLeavesNothing) {
  ASSERT_TRUE(mFolder.WriteText(Path("res/list.txt"), "old").Ok());
  {
    // This writer goes out of scope without Commit, which must discard its content and its
    // temporary file.
    auto writer = mFolder.BeginWrite(Path("res/list.txt"));
    ASSERT_TRUE(writer.Ok());
    ASSERT_TRUE(writer->Write("new content").Ok());
    // The new content is already written but not committed, so readers still get the old text.
    EXPECT_EQ(mFolder.ReadText(Path("res/list.txt")).Value(), "old");
    EXPECT_EQ(mFolder.List(Path("res")).Value(), (std::vector<DirEntry>{{"list.txt", false}}));
  }
  EXPECT_EQ(mFolder.ReadText(Path("res/list.txt")).Value(), "old");
  // Counts the entries on disk directly, because List would not show a temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mRoot / "res"), {}), 1);

  auto writer = mFolder.BeginWrite(Path("res/list.txt"));
  ASSERT_TRUE(writer->Write("new").Ok());
  ASSERT_TRUE(writer->Commit().Ok());
  EXPECT_EQ(mFolder.ReadText(Path("res/list.txt")).Value(), "new");
  // A writer commits once; a second Commit is an error and must leave the committed file alone.
  EXPECT_EQ(writer->Commit().Error().Code(), IoErrc::Failed);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mRoot / "res"), {}), 1);
}

TEST_F(DataFolderTest, RemovesWhatAKilledWriterLeftBelowAFolderOnly) {
  ASSERT_TRUE(mFolder.WriteText(Path("v7/res/kept.bundle"), "kept").Ok());
  ASSERT_TRUE(mFolder.WriteText(Path("other/kept.txt"), "kept").Ok());
  // Uses the real naming function, so the planted files look just like those of an interrupted
  // write.
  const std::string leftover = Engine::TemporaryNameFor("half.bundle");
  WriteFile(mRoot / "v7/res" / leftover, "half");
  // A directory under a temporary name, with content, has to go as a whole.
  std::filesystem::create_directories(mRoot / "v7" / Engine::TemporaryNameFor("old") / "inner");
  WriteFile(mRoot / "other" / leftover, "half");

  ASSERT_TRUE(mFolder.RemoveLeftovers(Path("v7")).Ok());
  // List hides temporary names, so this line alone proves little; the two counts below show that
  // the leftovers are really gone.
  EXPECT_EQ(mFolder.List(Path("v7")).Value(), (std::vector<DirEntry>{{"res", true}}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mRoot / "v7"), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mRoot / "v7/res"), {}), 1);
  // A leftover outside the given folder may belong to a write still running, so it must stay.
  EXPECT_TRUE(std::filesystem::exists(mRoot / "other" / leftover));
}

TEST_F(DataFolderTest, RandomAccessReadsStopAtTheEnd) {
  ASSERT_TRUE(mFolder.WriteText(Path("f"), "0123456789").Ok());
  auto file = mFolder.OpenFile(Path("f")).Value();
  EXPECT_EQ(file->Size(), 10u);
  std::array<std::uint8_t, 4> buffer{};
  // Four bytes from offset 3 of "0123456789" are "3456".
  EXPECT_EQ(file->ReadAt(3, buffer).Value(), 4u);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "3456");
  // Only "89" is left from offset 8, so the read is short but succeeds. At the end or far past it
  // the count is 0, not an error.
  EXPECT_EQ(file->ReadAt(8, buffer).Value(), 2u);
  EXPECT_EQ(file->ReadAt(10, buffer).Value(), 0u);
  EXPECT_EQ(file->ReadAt(1000, buffer).Value(), 0u);
}

TEST_F(DataFolderTest, MovesFilesAndDirectories) {
  ASSERT_TRUE(mFolder.WriteText(Path("dl/a.bundle"), "new").Ok());
  ASSERT_TRUE(mFolder.WriteText(Path("res/a.bundle"), "old").Ok());
  // Moving a file onto an existing file replaces it.
  ASSERT_TRUE(mFolder.Move(Path("dl/a.bundle"), Path("res/a.bundle")).Ok());
  EXPECT_EQ(mFolder.ReadText(Path("res/a.bundle")).Value(), "new");
  EXPECT_FALSE(mFolder.Exists(Path("dl/a.bundle")));

  // "v8" does not exist yet, so Move has to create the parent of the destination.
  ASSERT_TRUE(mFolder.Move(Path("res"), Path("v8/res")).Ok());
  EXPECT_EQ(mFolder.ReadText(Path("v8/res/a.bundle")).Value(), "new");
  EXPECT_FALSE(mFolder.Exists(Path("res")));
  // Moving something onto itself succeeds and is not taken for a move into itself.
  ASSERT_TRUE(mFolder.Move(Path("v8"), Path("v8")).Ok());
}

TEST_F(DataFolderTest, DeletesFilesAndWholeDirectories) {
  ASSERT_TRUE(mFolder.WriteText(Path("v7/res/a/b.bundle"), "x").Ok());
  ASSERT_TRUE(mFolder.WriteText(Path("v7/version.txt"), "x").Ok());
  ASSERT_TRUE(mFolder.DeleteFile(Path("v7/version.txt")).Ok());
  EXPECT_FALSE(mFolder.Exists(Path("v7/version.txt")));
  ASSERT_TRUE(mFolder.DeleteDirectory(Path("v7")).Ok());
  // Everything below the root is gone, but the root itself remains: is_empty would throw on a path
  // that does not exist.
  EXPECT_TRUE(std::filesystem::is_empty(mRoot));
}

// Each case: what to call, the error it must give.
struct Misuse {
  // Text that the error message must contain, usually the quoted path.
  const char* what;
  std::function<Engine::IoError(const DataFolder&)> call;
  IoErrc code;
};

TEST_F(DataFolderTest, MisusesFailWithAnErrorNamingThePath) {
  ASSERT_TRUE(mFolder.WriteText(Path("dir/file"), "x").Ok());
  // The quotes are part of the expected text, so "dir" cannot be satisfied by "dir/file". Writing
  // below a file gives WrongKind, not NotFound, and the root is refused as a target with
  // InvalidPath.
  std::vector<Misuse> cases = {
      {"\"missing\"", [](auto& f) { return f.ReadText(Path("missing")).Error(); },
       IoErrc::NotFound},
      {"\"dir\"", [](auto& f) { return f.ReadBytes(Path("dir")).Error(); }, IoErrc::WrongKind},
      {"\"dir\"", [](auto& f) { return f.FileSize(Path("dir")).Error(); }, IoErrc::WrongKind},
      {"\"dir/file\"", [](auto& f) { return f.List(Path("dir/file")).Error(); }, IoErrc::WrongKind},
      {"\"dir\"", [](auto& f) { return f.WriteText(Path("dir"), "x").Error(); }, IoErrc::WrongKind},
      {"\"dir/file/x\"", [](auto& f) { return f.WriteText(Path("dir/file/x"), "x").Error(); },
       IoErrc::WrongKind},
      {"\"dir\"", [](auto& f) { return f.DeleteFile(Path("dir")).Error(); }, IoErrc::WrongKind},
      {"\"dir/file\"", [](auto& f) { return f.DeleteDirectory(Path("dir/file")).Error(); },
       IoErrc::WrongKind},
      {"\"gone\"", [](auto& f) { return f.DeleteDirectory(Path("gone")).Error(); },
       IoErrc::NotFound},
      {"\"gone\"", [](auto& f) { return f.DeleteFile(Path("gone")).Error(); }, IoErrc::NotFound},
      {"the folder itself", [](auto& f) { return f.DeleteDirectory({}).Error(); },
       IoErrc::InvalidPath},
      {"the folder itself", [](auto& f) { return f.WriteText({}, "x").Error(); },
       IoErrc::InvalidPath},
      {"into itself", [](auto& f) { return f.Move(Path("dir"), Path("dir/sub")).Error(); },
       IoErrc::InvalidPath},
      {"\"gone\"", [](auto& f) { return f.Move(Path("gone"), Path("x")).Error(); },
       IoErrc::NotFound},
      {"one is a directory", [](auto& f) { return f.Move(Path("dir/file"), Path("dir")).Error(); },
       IoErrc::WrongKind},
  };
  for (const Misuse& misuse : cases) {
    Engine::IoError error = misuse.call(mFolder);
    EXPECT_EQ(error.Code(), misuse.code) << error.Message();
    EXPECT_NE(error.Message().find(misuse.what), std::string::npos) << error.Message();
  }
  // After all the refused calls the one real file must be unchanged.
  EXPECT_EQ(mFolder.ReadText(Path("dir/file")).Value(), "x");
}

TEST_F(DataFolderTest, LinksOutOfTheRootAreRefused) {
  WriteFile(mTemp / "outside/secret.txt", "secret");
  // Three ways out: a link to a folder, a link to a file and a relative link to the parent of the
  // root.
  std::filesystem::create_directory_symlink(mTemp / "outside", mRoot / "escape");
  std::filesystem::create_symlink(mTemp / "outside/secret.txt", mRoot / "secret.txt");
  std::filesystem::create_directory_symlink("..", mRoot / "up");

  // "escape/new.txt" does not exist on the other side, so a path must be refused for where it
  // leads even when there is nothing there.
  for (const char* text :
       {"escape", "escape/secret.txt", "escape/new.txt", "secret.txt", "up/outside/secret.txt"}) {
    RelativePath path = Path(text);
    // "x" does not exist either; InvalidPath rather than NotFound shows that the link is reported
    // ahead of the absent source.
    for (auto error : {mFolder.ReadBytes(path).Error(), mFolder.WriteText(path, "x").Error(),
                       mFolder.FullPath(path).Error(), mFolder.DeleteFile(path).Error(),
                       mFolder.List(path).Error(), mFolder.Move(path, Path("x")).Error(),
                       mFolder.Move(Path("x"), path).Error()}) {
      EXPECT_EQ(error.Code(), IoErrc::InvalidPath) << text << ": " << error.Message();
      EXPECT_NE(error.Message().find(std::string("\"") + text + "\""), std::string::npos)
          << error.Message();
    }
    // Exists has no way to return an error, so a refused path counts as absent.
    EXPECT_FALSE(mFolder.Exists(path));
  }
  // Nothing outside was overwritten, deleted or added by the refused calls.
  EXPECT_EQ(ReadFile(mTemp / "outside/secret.txt"), "secret");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mTemp / "outside"), {}), 1);
}

TEST_F(DataFolderTest, LinksThatStayInsideAreFollowed) {
  ASSERT_TRUE(mFolder.WriteText(Path("real/a.txt"), "a").Ok());
  // The target is an absolute path, yet it lies below the root, so what counts is where a link
  // ends and not how it is written.
  std::filesystem::create_directory_symlink(mRoot / "real", mRoot / "alias");
  EXPECT_EQ(mFolder.ReadText(Path("alias/a.txt")).Value(), "a");
  // "b.txt" is new, so its parent has to be resolved through the link for it to land in "real".
  ASSERT_TRUE(mFolder.WriteText(Path("alias/b.txt"), "b").Ok());
  EXPECT_EQ(ReadFile(mRoot / "real/b.txt"), "b");
}

TEST_F(DataFolderTest, FullPathsMapBackToCheckedRelativePaths) {
  EXPECT_EQ(mFolder.FullPath(Path("assets/v7/res/x.bundle")).Value(),
            mFolder.Root() / "assets/v7/res/x.bundle");
  // mRoot is the path as the test spelled it, Root() the one the folder reports; both must be
  // accepted as prefixes.
  EXPECT_EQ(mFolder.RelativeTo(mRoot / "assets/v7/res/x.bundle")->Str(), "assets/v7/res/x.bundle");
  EXPECT_EQ(mFolder.RelativeTo(mFolder.Root() / "a")->Str(), "a");
  EXPECT_TRUE(mFolder.RelativeTo(mRoot)->IsRoot());
  // The first begins with the root's text but climbs out through "..", the second only shares the
  // prefix "data", the third is the root's parent and the last is not absolute.
  for (std::filesystem::path bad : {mRoot / "a/../../x", mTemp / "datax/a", mTemp.Path(),
                                    std::filesystem::path("relative/a")}) {
    auto refused = mFolder.RelativeTo(bad);
    ASSERT_FALSE(refused.Ok()) << bad;
    EXPECT_EQ(refused.Error().Code(), IoErrc::InvalidPath);
  }
}

TEST_F(DataFolderTest, OpensThroughALinkedRoot) {
  std::filesystem::create_directory_symlink(mRoot, mTemp / "link");
  // The trailing slash is deliberate: it must not spoil the later comparison with paths that start
  // with "link".
  DataFolder linked = DataFolder::Open(mTemp / "link/").Value();
  // Root() is the resolved folder, the same whichever way it was opened, while paths spelled
  // through the link still map back.
  EXPECT_EQ(linked.Root(), mFolder.Root());
  EXPECT_EQ(linked.RelativeTo(mTemp / "link/a/b")->Str(), "a/b");
  // Open creates the folders that do not exist yet, here two levels.
  EXPECT_EQ(DataFolder::Open(mRoot / "nested/new")->Root(), mFolder.Root() / "nested/new");
}

TEST(DataFolder, OpenRefusesAFile) {
  IoTest::TempDir temp;
  WriteFile(temp / "file", "x");
  EXPECT_FALSE(DataFolder::Open(temp / "file").Ok());
}

}  // namespace
