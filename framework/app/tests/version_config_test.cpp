/*
 * Checks how the effective version is chosen between the shipped version file and a writable copy,
 * and how a server answer becomes the new writable copy. The table-driven tests write the files,
 * launch the app and compare what LoadVersionConfig leaves in AppEntry and ServerInfo. The
 * remaining tests set an answer and call UpdateVersionConfig, including the cases where it has to
 * fail, or derive remote asset addresses from the answer. The built-in code names the writable
 * folder, so it stays fixed while the effective code moves on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "framework/app/app_entry.h"
#include "framework/app/version_info_response.h"
#include "framework/net/server_info.h"
#include "framework/res/res_helper.h"
#include "framework/testing/root_test_app.h"

namespace {

using Framework::AppEntry;

// Installs a fresh answer in AppEntry, as if the version server had sent it. The code 200 marks it
// as a success; any other value counts as an error.
void SetAnswer(const char* name, std::int32_t code) {
  auto answer = std::make_shared<Framework::VersionInfoResponse>();
  answer->error_code = 200;
  answer->version_name = name;
  answer->version_code = code;
  AppEntry::SetVersionInfo(answer);
}

// Binary mode keeps the bytes as they are, so the comparison is exact. A file that cannot be
// opened reads as empty text.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `writableFolder` is the build number in the folder name, so 12 stands for the folder v12.
// `effectiveCode` is the version in use after loading, and `builtInCode` is always that of the
// shipped file.
struct VersionCase {
  const char* name;
  const char* shipped;
  std::int32_t writableFolder;  // 0: no writable copy
  const char* writable;
  std::int32_t effectiveCode;
  std::int32_t builtInCode;
  bool onlyShipped;
  const char* fullVersion;
};

class VersionFileRules : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionFileRules, PickTheEffectiveVersion) {
  const VersionCase& c = GetParam();
  Framework::Testing::RootTestApp app;
  // Both files have to be in place before LoadVersionConfig, which chooses between them.
  app.WriteShippedVersion(c.shipped);
  if (c.writableFolder != 0) app.WriteWritableVersion(c.writableFolder, c.writable);
  app.Launch();

  ASSERT_TRUE(AppEntry::LoadVersionConfig());
  EXPECT_EQ(AppEntry::VersionConfig()->VersionCode, c.effectiveCode);
  EXPECT_EQ(AppEntry::BuiltInVersionCode(), c.builtInCode);
  EXPECT_EQ(AppEntry::OnlyUseShippedAssets(), c.onlyShipped);
  EXPECT_EQ(AppEntry::VersionConfig()->FullVersion(), c.fullVersion);
  // Loading also hands the effective code, not the built-in one, to the network layer.
  EXPECT_EQ(Framework::ServerInfo::VersionCode(), c.effectiveCode);
}

constexpr const char* kShipped12 = R"({"VersionName":"1.0.3","VersionCode":12})";

// A writable copy wins only if it lies in the folder of the shipped code and has both a name and a
// code above 0. With 12 shipped and 15 in folder 12, version 15 is used and the built-in code
// stays 12. With 13 shipped, folder 12 belongs to an older build, so 13 is used. Each of the other
// copies is empty, broken or incomplete, and loading falls back to the shipped file with the
// shipped-only switch on.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionFileRules,
    ::testing::Values(
        VersionCase{"ReadOnlyOnly", kShipped12, 0, "", 12, 12, true, "1.0.3.12"},
        VersionCase{"WritableOfThisBuild", kShipped12, 12,
                    R"({"VersionName":"1.0.4","VersionCode":15})", 15, 12, false, "1.0.4.15"},
        VersionCase{"NewBuildIgnoresOldFolder", R"({"VersionName":"1.1.0","VersionCode":13})", 12,
                    R"({"VersionName":"1.0.4","VersionCode":15})", 13, 13, true, "1.1.0.13"},
        VersionCase{"EmptyWritable", kShipped12, 12, "", 12, 12, true, "1.0.3.12"},
        VersionCase{"WritableNotJson", kShipped12, 12, "{\"VersionCode\":", 12, 12, true,
                    "1.0.3.12"},
        VersionCase{"WritableEmptyRecord", kShipped12, 12, "{}", 12, 12, true, "1.0.3.12"},
        VersionCase{"WritableWithoutCode", kShipped12, 12, R"({"VersionName":"1.0.4"})", 12, 12,
                    true, "1.0.3.12"},
        VersionCase{"WritableWithoutName", kShipped12, 12, R"({"VersionCode":15})", 12, 12, true,
                    "1.0.3.12"},
        VersionCase{"WritableWithCodeZero", kShipped12, 12,
                    R"({"VersionName":"1.0.4","VersionCode":0})", 12, 12, true, "1.0.3.12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VersionConfig, UpdateWritesTheAnswerAsCompactJsonIntoThisBuildsFolder) {
  Framework::Testing::RootTestApp app;
  app.WriteShippedVersion(kShipped12);
  app.Launch();
  ASSERT_TRUE(AppEntry::LoadVersionConfig());
  ASSERT_TRUE(AppEntry::OnlyUseShippedAssets());

  SetAnswer("2.0.0", 20);
  ASSERT_TRUE(AppEntry::UpdateVersionConfig());

  // The folder is named after the built-in code 12, not after the new code 20, so the same build
  // finds the file again at its next start.
  const auto file = app.Data() / "assets" / "v12" / "version.txt";
  EXPECT_EQ(ReadFile(file), R"({"VersionName":"2.0.0","VersionCode":20})");
  EXPECT_FALSE(AppEntry::OnlyUseShippedAssets());
  EXPECT_EQ(AppEntry::VersionConfig()->FullVersion(), "2.0.0.20");
  EXPECT_EQ(Framework::ServerInfo::VersionCode(), 12);  // the message head keeps the start value
  EXPECT_EQ(std::filesystem::directory_iterator(file.parent_path())->path(), file);  // no leftovers

  ASSERT_TRUE(AppEntry::LoadVersionConfig());  // the next run of the same build takes it
  EXPECT_EQ(AppEntry::VersionConfig()->VersionCode, 20);
  EXPECT_EQ(AppEntry::BuiltInVersionCode(), 12);
}

TEST(VersionConfig, AFailedWriteKeepsTheNewValuesInMemoryAndTheShippedSwitch) {
  Framework::Testing::RootTestApp app;
  app.WriteShippedVersion(kShipped12);
  app.Launch();
  ASSERT_TRUE(AppEntry::LoadVersionConfig());
  // A directory that is not empty takes the place of the file, so the write cannot succeed.
  std::filesystem::create_directories(app.Data() / "assets" / "v12" / "version.txt" / "blocked");

  SetAnswer("2.0.0", 20);
  EXPECT_FALSE(AppEntry::UpdateVersionConfig());
  EXPECT_TRUE(AppEntry::OnlyUseShippedAssets());
  // The version in memory has already moved to 20 although nothing was saved. Only the
  // shipped-only switch shows that the assets on disk are unchanged.
  EXPECT_EQ(AppEntry::VersionConfig()->VersionCode, 20);

  // A lone 0xff byte is not valid UTF-8, so this answer fails when it is turned into JSON, before
  // any question of the file.
  SetAnswer("\xff", 21);  // not writable as JSON text
  EXPECT_FALSE(AppEntry::UpdateVersionConfig());
}

TEST(VersionConfig, RemoteAssetsLieBelowTheUpdateAddressOfTheCurrentAnswer) {
  Framework::Testing::RootTestApp app;
  app.Launch();
  // Without an answer the base address is empty, and only the joining slash and the relative path
  // remain.
  EXPECT_EQ(Framework::ResHelper::GetRemoteAssetUrl("x/y.bundle"), "/x/y.bundle");

  auto answer = std::make_shared<Framework::VersionInfoResponse>();
  answer->update_url = "https://cdn.example.org/res";
  AppEntry::SetVersionInfo(answer);
  EXPECT_EQ(Framework::ResHelper::GetRemoteAssetUrl("x/y.bundle"),
            "https://cdn.example.org/res/x/y.bundle");

  // The base address is looked up on each call, so removing the answer takes effect at once.
  AppEntry::SetVersionInfo(nullptr);
  EXPECT_EQ(Framework::ResHelper::GetRemoteAssetUrl("x/y.bundle"), "/x/y.bundle");
}

TEST(VersionConfig, UpdateWithoutAnAnswerRefusesAndKeepsTheVersion) {
  Framework::Testing::RootTestApp app;
  app.WriteShippedVersion(kShipped12);
  app.Launch();
  ASSERT_TRUE(AppEntry::LoadVersionConfig());

  EXPECT_FALSE(AppEntry::UpdateVersionConfig());
  EXPECT_TRUE(app.Logged("needs a version answer"));
  EXPECT_EQ(AppEntry::VersionConfig()->VersionCode, 12);
  // The refusal comes before any writing: no version file appears for this build.
  EXPECT_FALSE(std::filesystem::exists(app.Data() / "assets" / "v12" / "version.txt"));

  SetAnswer("2.0.0", 20);
  // Reset must also drop the stored answer, or it would carry over into the next start.
  AppEntry::Reset();
  EXPECT_EQ(AppEntry::VersionInfo(), nullptr);
}

}  // namespace
