/*
 * Checks how a bundle name is turned into a path when a shipped and a downloaded file list both
 * exist. The shipped list decides which names are known, and a downloaded item replaces the
 * shipped one only if it is newer and different. The lists and the shipped-only setting are static
 * state, so tests that change files between lookups have to reset or reload. Broken lists and
 * paths that leave the resource folder must not spoil the shipped result.
 */
#include "framework/res/res_file_info_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "framework/res/res_helper.h"
#include "framework/testing/test_app.h"

using Framework::ResFileInfoCache;
using Framework::ResHelper;

namespace {

class ResFileInfoCacheTest : public ::testing::Test {
 protected:
  // The shipped item has hash A and version 3, the values that the downloaded items below are
  // measured against.
  void SetUp() override {
    app.WriteFile(app.Package() / "res" / "res_list.txt", R"({"Items": [
        {"Name": "a.bundle", "FilePath": "a.bundle", "Hash": "A", "VersionCode": 3}]})");
    app.Launch();
  }

  // Takes the raw JSON of the items, separated by commas if there are several, and wraps it in a
  // list. The downloaded list lies beside the res folder, while the shipped one lies inside it.
  void WriteDownloaded(const std::string& items) {
    app.WriteFile(app.VersionFolder() / "res_list.txt", R"({"Items": [)" + items + "]}");
  }

  // The expected paths are built here without ResHelper, so the tests do not compare its answer
  // with itself.
  std::string Shipped(const std::string& file) {
    return app.App().StreamingAssetsPath() + "/res/" + file;
  }
  std::string Downloaded(const std::string& file) {
    return (app.VersionFolder() / "res" / file).string();
  }

  Framework::Testing::ResourcesTestApp app;
};

}  // namespace

TEST_F(ResFileInfoCacheTest, ADownloadedCopyIsUsedOnlyWhenItIsNewerAndDifferent) {
  struct Case {
    const char* downloaded;  // the downloaded list's item, or none
    bool shipped;
  };
  // Against hash A and version 3, only hash B with version 5 wins. Version 5 with the same hash A
  // is no change, version 2 is older, and version 3 is equal and so not newer.
  const Case cases[] = {
      {R"({"Name": "a.bundle", "FilePath": "d/a.bundle", "Hash": "B", "VersionCode": 5})", false},
      {R"({"Name": "a.bundle", "FilePath": "d/a.bundle", "Hash": "A", "VersionCode": 5})", true},
      {R"({"Name": "a.bundle", "FilePath": "d/a.bundle", "Hash": "B", "VersionCode": 2})", true},
      {R"({"Name": "a.bundle", "FilePath": "d/a.bundle", "Hash": "B", "VersionCode": 3})", true},
      {"", true},
  };
  ResFileInfoCache::SetOnlyUseShippedAssets(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downloaded);
    // Lists stay cached between lookups, so without the reset later cases would see the first
    // case's list. The setting is made again afterwards so that no case depends on whether a reset
    // keeps it.
    ResFileInfoCache::Reset();
    ResFileInfoCache::SetOnlyUseShippedAssets(false);
    WriteDownloaded(c.downloaded);
    std::string fileName;
    EXPECT_EQ(ResFileInfoCache::IsResInShippedAssets("a.bundle", fileName), c.shipped);
    // The output name is the path from the list that won, so it differs from the bundle's name
    // when the downloaded copy is used.
    EXPECT_EQ(fileName, c.shipped ? "a.bundle" : "d/a.bundle");
    EXPECT_EQ(ResHelper::GetResPath("a.bundle"),
              c.shipped ? Shipped("a.bundle") : Downloaded("d/a.bundle"));
  }
}

TEST_F(ResFileInfoCacheTest, WhileOnlyShippedAssetsAreUsedTheDownloadedListIsNeverRead) {
  WriteDownloaded(
      R"({"Name": "a.bundle", "FilePath": "d/a.bundle", "Hash": "B", "VersionCode": 5})");
  // The fixture leaves the setting alone, so this shows the default: a newer downloaded item is
  // present but ignored, and a reload reports false.
  EXPECT_EQ(ResHelper::GetResPath("a.bundle"), Shipped("a.bundle"));
  EXPECT_EQ(ResFileInfoCache::PersistentDataFiles(), nullptr);
  EXPECT_FALSE(ResFileInfoCache::ReLoadPersistentDataFileList());

  ResFileInfoCache::SetOnlyUseShippedAssets(false);
  // Once downloads are allowed, the explicit reload brings the list in, and the same name now
  // leads to the downloaded file.
  EXPECT_TRUE(ResFileInfoCache::ReLoadPersistentDataFileList());
  EXPECT_EQ(ResHelper::GetResPath("a.bundle"), Downloaded("d/a.bundle"));
}

TEST_F(ResFileInfoCacheTest, ANameOnlyTheDownloadedListHoldsHasNoPath) {
  ResFileInfoCache::SetOnlyUseShippedAssets(false);
  WriteDownloaded(
      R"({"Name": "new.bundle", "FilePath": "new.bundle", "Hash": "N", "VersionCode": 9})");
  // A downloaded item can only replace a shipped one. A name missing from the shipped list gets no
  // path, just like a name that neither list holds.
  EXPECT_EQ(ResHelper::GetResPath("new.bundle"), std::nullopt);
  EXPECT_EQ(ResHelper::GetResPath("unknown.bundle"), std::nullopt);
}

TEST_F(ResFileInfoCacheTest, AnUnreadableDownloadedListFallsBackToTheShippedCopies) {
  ResFileInfoCache::SetOnlyUseShippedAssets(false);
  // The first text is not JSON, while the second is well-formed JSON whose Items is an object
  // where a list is needed.
  for (const char* broken : {"{ not json", R"({"Items": {"Name": 3}})", ""}) {
    SCOPED_TRACE(broken);
    ResFileInfoCache::Reset();
    ResFileInfoCache::SetOnlyUseShippedAssets(false);
    app.WriteFile(app.VersionFolder() / "res_list.txt", broken);
    // Loading reports the failure, yet lookups still work from the shipped list, so false here
    // does not mean that nothing can be found.
    EXPECT_FALSE(ResFileInfoCache::LoadFileList());
    EXPECT_EQ(ResHelper::GetResPath("a.bundle"), Shipped("a.bundle"));
  }
  EXPECT_TRUE(app.Log().Contains("res_list.txt: not valid JSON"));
  EXPECT_TRUE(app.Log().Contains("no readable file list"));
}

TEST_F(ResFileInfoCacheTest, AFailedReloadKeepsTheLookupsOfTheLastGoodList) {
  ResFileInfoCache::SetOnlyUseShippedAssets(false);
  WriteDownloaded(
      R"({"Name": "a.bundle", "FilePath": "d/a.bundle", "Hash": "B", "VersionCode": 5})");
  ASSERT_EQ(ResHelper::GetResPath("a.bundle"), Downloaded("d/a.bundle"));
  app.WriteFile(app.VersionFolder() / "res_list.txt", "{ broken");
  EXPECT_FALSE(ResFileInfoCache::ReLoadPersistentDataFileList());
  // The failed reload leaves no list object behind, but the lookups built from the last good one
  // stay. Code that needs a path should therefore not judge by this pointer.
  EXPECT_EQ(ResFileInfoCache::PersistentDataFiles(), nullptr);
  EXPECT_EQ(ResHelper::GetResPath("a.bundle"), Downloaded("d/a.bundle"));
}

TEST_F(ResFileInfoCacheTest, ItemsWhosePathLeavesTheResFolderAreRefused) {
  ResFileInfoCache::SetOnlyUseShippedAssets(false);
  // The three items try parent steps, an absolute path and backslashes. The last, read as
  // x\..\y.bundle, would still end inside the folder, but it is refused as well.
  WriteDownloaded(
      R"({"Name": "a.bundle", "FilePath": "../../escape.bundle", "Hash": "B", "VersionCode": 5},
         {"Name": "b.bundle", "FilePath": "/etc/passwd", "Hash": "B", "VersionCode": 5},
         {"Name": "c.bundle", "FilePath": "x\\..\\y.bundle", "Hash": "B", "VersionCode": 5})");
  // The newer downloaded item of a.bundle is refused, so the shipped copy stays in use.
  EXPECT_EQ(ResHelper::GetResPath("a.bundle"), Shipped("a.bundle"));
  EXPECT_TRUE(app.Log().Contains("refused \"a.bundle\""));
  EXPECT_TRUE(app.Log().Contains("refused \"b.bundle\""));
  EXPECT_TRUE(app.Log().Contains("refused \"c.bundle\""));
}

TEST_F(ResFileInfoCacheTest, AMissingShippedListIsRetriedOnEveryLookup) {
  // The list is removed before the first lookup, so nothing has been cached from it yet.
  std::filesystem::remove(app.Package() / "res" / "res_list.txt");
  EXPECT_EQ(ResHelper::GetResPath("a.bundle"), std::nullopt);
  EXPECT_EQ(ResFileInfoCache::ShippedAssetsFiles(), nullptr);
  app.WriteFile(app.Package() / "res" / "res_list.txt",
                R"({"Items": [{"Name": "a.bundle", "FilePath": "a.bundle"}]})");
  // The list is found without a reset, so a failed read must not be remembered as final. The item
  // written back has no hash or version, and a shipped item works without them.
  EXPECT_EQ(ResHelper::GetResPath("a.bundle"), Shipped("a.bundle"));
}
