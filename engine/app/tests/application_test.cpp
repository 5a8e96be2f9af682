/*
 * Runs whole applications over a small package written to a temporary folder and checks package
 * reads, stored settings, start-up errors and device facts. SetUp fills the package and the
 * options, a test may then change the options, and Make or Create builds the application from
 * them. The order matters, since options changed after Create are not looked at again by these
 * tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/application.h"
#include "engine/io/relative_path.h"
#include "engine/web/web_request.h"

namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
 protected:
  // The test's name is part of the folder name, so tests running side by side in separate
  // processes keep apart. Whatever an aborted run left there goes first.
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("application_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "package" / "config");
    std::ofstream(root / "package" / "version.txt") << R"({"VersionName":"1.0.0","VersionCode":3})";
    options.package = root / "package";
    // Named but not created here, unlike the package folder.
    options.data = root / "data";
    options.workerThreads = 1;
  }
  void TearDown() override { fs::remove_all(root); }

  // Uses EXPECT because ASSERT needs a function returning void, so each caller must check for null
  // itself.
  std::unique_ptr<Engine::Application> Make() {
    auto made = Engine::Application::Create(options);
    EXPECT_TRUE(made.Ok()) << (made.Ok() ? "" : made.Error().Message());
    return made.Ok() ? std::move(*made) : nullptr;
  }

  fs::path root;
  Engine::ApplicationOptions options;
};

}  // namespace

TEST_F(ApplicationTest, ReadsThePackageThroughWebRequests) {
  auto app = Make();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(Engine::Application::Current(), app.get());
  auto request = Engine::WebRequest::Get(app->StreamingAssetsPath() + "/version.txt");
  ASSERT_TRUE(request->SendAndWait(app->GetWebClient()));
  EXPECT_EQ(request->Result(), Engine::WebRequestResult::Success);
  EXPECT_EQ(request->Text(), R"({"VersionName":"1.0.0","VersionCode":3})");
  app.reset();
  EXPECT_EQ(Engine::Application::Current(), nullptr);
}

TEST_F(ApplicationTest, StoredSettingsReachTheFileAtTheEndOfTheFrame) {
  auto app = Make();
  ASSERT_NE(app, nullptr);
  app->GetSettings()->SetInt("counter", 7);
  app->GetRuntime().Frame(1.0 / 60);
  // A second reader on the same database file sees 7 if the frame wrote it, and its default 0
  // otherwise.
  Engine::StoredSettings reader(app->GetSettings()->DatabasePath());
  EXPECT_EQ(reader.GetInt("counter", 0), 7);
}

TEST_F(ApplicationTest, UnusableFoldersAndProfilesAreRefusedWithTheirName) {
  options.package = root / "missing";
  auto noPackage = Engine::Application::Create(options);
  ASSERT_FALSE(noPackage.Ok());
  EXPECT_NE(noPackage.Error().Message().find("missing"), std::string::npos);

  // The good package is put back, which leaves the profile as the one fault to report.
  options.package = root / "package";
  std::ofstream(root / "bad_profile.json") << "{ not json";
  options.deviceProfile = root / "bad_profile.json";
  auto badProfile = Engine::Application::Create(options);
  ASSERT_FALSE(badProfile.Ok());
  EXPECT_NE(badProfile.Error().Message().find("bad_profile.json"), std::string::npos);
}

TEST_F(ApplicationTest, TheProfileDescribesTheDeviceAndTheFoldersComeFromTheOptions) {
  // The profile gives a model and no folders.
  std::ofstream(root / "phone.json") << R"({"device": {"model": "Pixel 7"}})";
  options.deviceProfile = root / "phone.json";
  auto app = Make();
  ASSERT_NE(app, nullptr);
  const auto& facts = app->GetPlatform().Facts();
  EXPECT_EQ(facts.deviceModel, "Pixel 7");
  EXPECT_EQ(facts.app.persistentDataPath, app->PersistentDataPath());
  EXPECT_EQ(&Engine::Platform::Current(), &app->GetPlatform());
}
