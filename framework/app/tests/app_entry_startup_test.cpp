/*
 * Checks what AppEntry::Startup loads and starts, which inputs may be absent, where it stops on a
 * bad file, and what Destroy undoes. Each test prepares a package with RootTestApp, launches an
 * application and calls Startup, then reads the results through static accessors of the root and
 * the managers. The failure cases use those accessors as probes for how far Startup got: the
 * version is read first, then the resources start, then the application configuration is read. Bad
 * files make Startup return false, whereas calling it without an application throws.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/app/app_entry.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/framework_exception.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/string_table.h"
#include "framework/net/server_info.h"
#include "framework/res/res_manager.h"
#include "framework/services/local_storage.h"
#include "framework/services/timer_manager.h"
#include "framework/testing/root_test_app.h"

namespace {

using Framework::AppEntry;

TEST(AppEntryStartup, LoadsTheRecordsAndInitialisesTheManagers) {
  Framework::Testing::RootTestApp app;
  app.WriteStandardPackage();
  app.Launch();

  ASSERT_TRUE(AppEntry::Startup());

  const auto& config = AppEntry::AppConfig();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->AppId, "idle");
  EXPECT_EQ(config->VersionServerUrl, (std::vector<std::string>{"http://v1", "http://v2"}));
  EXPECT_EQ(config->community, Framework::EPlayerCommunity::Discord);
  EXPECT_TRUE(config->ShowPolicy);
  EXPECT_EQ(config->PolicyUrl, "http://policy");

  const auto& settings = AppEntry::AppSettings();
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->IsDebug);
  EXPECT_EQ(settings->StoreRateUsURL, "market://idle");
  EXPECT_EQ(settings->Sdk.UsedAdSDKIndex, 1);
  ASSERT_EQ(settings->Sdk.AdSdks.size(), 2u);
  EXPECT_EQ(settings->Sdk.AdSdks[1].AgentName, "Framework.Sdk.AdAgentIronSource");
  EXPECT_EQ(settings->Sdk.AdSdks[1].TestDeviceIds, (std::vector<std::string>{"d1", "d2"}));
  ASSERT_EQ(settings->Sdk.PushNotifications.size(), 1u);
  EXPECT_EQ(settings->Sdk.PushNotifications[0].FormatToString(),
            "AgentName: Framework.Sdk.PushNotificationAgentLocal, ChannelName: n, ChannelDesc: d");

  // The full version joins the name "1.0.3" and the code 12 with a dot; ServerInfo holds the same
  // two values separately.
  EXPECT_EQ(AppEntry::VersionConfig()->FullVersion(), "1.0.3.12");
  EXPECT_EQ(Framework::ServerInfo::VersionCode(), 12);
  EXPECT_EQ(Framework::ServerInfo::VersionName(), "1.0.3");
  EXPECT_TRUE(Framework::LocalStorage::IsAttached());
  EXPECT_EQ(Framework::I18nManager::CurLanguageCode(), "en");
  EXPECT_EQ(Framework::StringTable::Get("hello"), "Hello");
  ASSERT_NE(Framework::AudioManager::GameObject(), nullptr);
  EXPECT_EQ(Framework::AudioManager::GameObject()->GetName(), "Audio");
  // Startup must also leave no problem in the log, so a manager that recovers but logs one fails
  // the test here.
  EXPECT_EQ(app.ProblemCount(), 0u);
}

TEST(AppEntryStartup, WithoutTheSettingsAssetGoesOnWithoutSettings) {
  Framework::Testing::RootTestApp app;
  app.WriteShippedVersion(R"({"VersionName":"1.0.0","VersionCode":1})");
  // An empty object is enough for the application configuration; a missing or empty file is not,
  // as the failure cases below show.
  app.WriteAppConfig("{}");
  app.AddAsset("tables.bundle", "data_table/strings.txt", "[]");
  app.WritePackage();
  app.Launch();

  EXPECT_TRUE(AppEntry::Startup());
  // Startup succeeds with null settings, so code that reads AppSettings has to expect null even
  // after a good start.
  EXPECT_FALSE(AppEntry::AppSettings());
  EXPECT_TRUE(Framework::StringTable::Inited());
}

// One bad input for Startup. A null text leaves the file out, while an empty text writes an empty
// file, and both must fail alike.
struct MissingFileCase {
  const char* name;
  const char* version;    // null: no file
  const char* appConfig;  // null: no file
  const char* message;
  bool resourcesStarted;
};

class AppEntryStartupFailure : public ::testing::TestWithParam<MissingFileCase> {};

TEST_P(AppEntryStartupFailure, StopsWithAnErrorNamingTheFileAndInitialisesNothingLater) {
  const MissingFileCase& c = GetParam();
  Framework::Testing::RootTestApp app;
  app.AddAsset("tables.bundle", "data_table/strings.txt", "[]");
  app.WritePackage();
  // The tested files are written after the package and before the launch, and a null text skips
  // its file.
  if (c.version) app.WriteShippedVersion(c.version);
  if (c.appConfig) app.WriteAppConfig(c.appConfig);
  app.Launch();

  EXPECT_FALSE(AppEntry::Startup());
  EXPECT_TRUE(app.Logged(c.message)) << c.message;
  // SupportLanguages is null until the resources have started, so it tells a stop at the version
  // file from a stop at the application configuration.
  EXPECT_EQ(Framework::ResManager::SupportLanguages() != nullptr, c.resourcesStarted);
  // The configuration stays null even in the version cases, where its file holds a valid object,
  // because Startup stops before reading it.
  EXPECT_FALSE(AppEntry::AppConfig());
  EXPECT_TRUE(Framework::I18nManager::CurLanguageCode().empty());
  EXPECT_FALSE(Framework::StringTable::Inited());
  // A sound id of 0 means that nothing was played, which is how audio that was never started
  // answers.
  EXPECT_EQ(Framework::AudioManager::PlaySound2D("sfx/any"), 0u);
}

// The first three cases stop at the version file, before the resources. The last two have a
// version with only a code, which is enough to get past that step. The names become part of the
// test names, where gtest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, AppEntryStartupFailure,
    ::testing::Values(MissingFileCase{"NoVersion", nullptr, "{}", "version.txt", false},
                      MissingFileCase{"EmptyVersion", "", "{}", "version.txt", false},
                      MissingFileCase{"VersionNotJson", "1.0.3", "{}", "version.txt", false},
                      MissingFileCase{"NoAppConfig", R"({"VersionCode":1})", nullptr,
                                      "config/app_config.txt", true},
                      MissingFileCase{"EmptyAppConfig", R"({"VersionCode":1})", "",
                                      "config/app_config.txt", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppEntryStartup, WithoutAnApplicationIsMisuse) {
  Framework::Testing::RootTestApp app;
  // A missing application is an error of the caller and throws, unlike a bad file, for which
  // Startup logs and returns false.
  EXPECT_THROW(AppEntry::Startup(), Framework::FrameworkException);
}

TEST(AppEntryStartup, FrameHooksBeforeStartupDoNothingVisible) {
  Framework::Testing::RootTestApp app;
  for (int i = 0; i < 3; ++i) {  // no application at all: the boot flow may still be waiting
    AppEntry::Update();
    AppEntry::FixedUpdate();
    AppEntry::LateUpdate();
  }
  app.Launch();
  // The second round has an application but still no Startup, and the focus reports alternate
  // true, false, true.
  for (int i = 0; i < 3; ++i) {
    app.Frame();
    AppEntry::FixedUpdate();
    AppEntry::OnApplicationFocus(i % 2 == 0);
  }
  EXPECT_EQ(app.ProblemCount(), 0u);
  // The version is still null, so none of the hooks started the root by itself.
  EXPECT_FALSE(AppEntry::VersionConfig());
}

TEST(AppEntryStartup, DestroyTearsTheManagersDown) {
  Framework::Testing::RootTestApp app;
  app.WriteStandardPackage();
  app.Launch();
  ASSERT_TRUE(AppEntry::Startup());
  const std::uint32_t timer = Framework::TimerManager::DelayTimer(1000, [](std::uint32_t) {});
  app.Frame();
  // The timer is still pending after a frame, so its absence further down is the work of Destroy
  // and not of its delay running out.
  ASSERT_TRUE(Framework::TimerManager::GetTimer(timer));

  AppEntry::Destroy();

  EXPECT_FALSE(Framework::TimerManager::GetTimer(timer));
  EXPECT_FALSE(Framework::StringTable::Inited());
  EXPECT_TRUE(Framework::I18nManager::CurLanguageCode().empty());
  EXPECT_EQ(Framework::AudioManager::GameObject(), nullptr);
  // Playing a sound after the tear-down returns 0 and, as the next check shows, logs no problem.
  EXPECT_EQ(Framework::AudioManager::PlaySound2D("sfx/any"), 0u);
  EXPECT_EQ(app.ProblemCount(), 0u);
}

}  // namespace
