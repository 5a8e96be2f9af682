// The build settings file of the package and the signing key of the application configuration.
#include "framework/app/build_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/io/package.h"
#include "engine/testing/temp_folder.h"
#include "framework/app/app_config.h"
#include "framework/app/app_entry.h"
#include "framework/testing/root_test_app.h"

namespace {

using Framework::BuildSettings;

// Forty hex digits for the twenty bytes 0x00 to 0x13, so each byte equals its own index.
constexpr const char* kSalt = "000102030405060708090a0b0c0d0e0f10111213";

// Collects log lines only while it exists, so it has to be created before the call whose messages
// are checked.
class Captured {
 public:
  Captured() { Engine::Console::AddSink(mLog); }
  ~Captured() { Engine::Console::RemoveSink(mLog); }
  bool Logged(const std::string& fragment) const { return mLog->Contains(fragment); }

 private:
  // Initialised here and not in the constructor body, because the body already hands it to the
  // console.
  std::shared_ptr<Engine::CaptureSink> mLog = std::make_shared<Engine::CaptureSink>();
};

std::optional<BuildSettings> LoadFrom(const Engine::Testing::TempFolder& folder) {
  auto package = Engine::Package::OpenDirectory(folder.Path());
  // An EXPECT and not an ASSERT, since gtest's ASSERT returns without a value and this function
  // has to return one.
  EXPECT_TRUE(package.Ok());
  return BuildSettings::LoadFromPackage(*package);
}

TEST(BuildSettings, AnAbsentFileGivesTheDefaultsAndAFullOneItsValues) {
  Engine::Testing::TempFolder folder;
  std::optional<BuildSettings> absent = LoadFrom(folder);
  // An absent file still yields settings; nullopt is kept for a file that is there but refused.
  ASSERT_TRUE(absent);
  EXPECT_FALSE(absent->EnableHotUpdate);
  EXPECT_TRUE(absent->ObbSaltBytes().empty());

  folder.Write(
      "config/build_settings.txt",
      std::string(R"({"EnableHotUpdate":true,"ObbPublicKey":"MIIB","ObbSalt":")") + kSalt + "\"}");
  std::optional<BuildSettings> full = LoadFrom(folder);
  ASSERT_TRUE(full);
  EXPECT_TRUE(full->EnableHotUpdate);
  EXPECT_EQ(full->ObbPublicKey, "MIIB");
  std::vector<std::uint8_t> salt(20);
  // Rebuilds the bytes 0 to 19 that kSalt spells out, so the comparison covers value, order and
  // length.
  for (std::uint8_t i = 0; i < 20; ++i) salt[i] = i;
  EXPECT_EQ(full->ObbSaltBytes(), salt);
}

TEST(BuildSettings, AMalformedFileIsRefusedWithAnErrorNamingIt) {
  struct Case {
    const char* text;
    const char* why;
  };
  // In order: cut-off JSON, an array at the top, a misspelt key beside the right one, a number for
  // a flag, a salt of 2 bytes, and a salt of the right 40 characters whose first two are not hex
  // digits. Schema errors name the place in the file, with a bare slash for the top level.
  const Case cases[] = {
      {"{\"EnableHotUpdate\":", "config/build_settings.txt: not valid JSON: "},
      {"[true]", "config/build_settings.txt: /: expected an object"},
      {R"({"EnableHotUpdate":true,"EnableHotUpdates":true})",
       "/EnableHotUpdates: unknown key (did you mean \"EnableHotUpdate\"?)"},
      {R"({"EnableHotUpdate":1})", "/EnableHotUpdate: expected true or false"},
      {R"({"ObbSalt":"0001"})", "/ObbSalt: not 20 bytes as 40 hex digits"},
      {R"({"ObbSalt":"zz0102030405060708090a0b0c0d0e0f10111213"})", "/ObbSalt: not 20 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Folder and log are new for each case, so a message from an earlier case cannot satisfy the
    // checks of this one.
    Engine::Testing::TempFolder folder;
    folder.Write("config/build_settings.txt", c.text);
    Captured log;
    EXPECT_FALSE(LoadFrom(folder));
    EXPECT_TRUE(log.Logged("config/build_settings.txt"));
    EXPECT_TRUE(log.Logged(c.why));
  }
}

TEST(BuildSettings, TheUpdateLimitsHaveDefaultsAndTakeOnlyCountsInRange) {
  const BuildSettings defaults;
  EXPECT_EQ(defaults.UpdateDeadlineSeconds, 900);
  EXPECT_EQ(defaults.DownloadMinimumBytesPerSecond, 1024);

  Engine::Testing::TempFolder folder;
  folder.Write("config/build_settings.txt",
               R"({"UpdateDeadlineSeconds":60,"DownloadMinimumBytesPerSecond":0})");
  std::optional<BuildSettings> set = LoadFrom(folder);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->UpdateDeadlineSeconds, 60);
  // Zero is accepted for the minimum rate, whereas the loop below shows it refused for the
  // deadline.
  EXPECT_EQ(set->DownloadMinimumBytesPerSecond, 0);

  // A deadline of 0 and a rate of -1 are outside their ranges, and 1.5 is not an integer. Either
  // message is accepted for each text.
  for (const char* text : {R"({"UpdateDeadlineSeconds":0})", R"({"UpdateDeadlineSeconds":1.5})",
                           R"({"DownloadMinimumBytesPerSecond":-1})"}) {
    SCOPED_TRACE(text);
    folder.Write("config/build_settings.txt", text);
    Captured log;
    EXPECT_FALSE(LoadFrom(folder));
    EXPECT_TRUE(log.Logged("integer out of range") || log.Logged("expected an integer"));
  }
}

TEST(BuildSettings, TheRootsResetRestoresTheDefaults) {
  BuildSettings settings;
  settings.EnableHotUpdate = true;
  // The current settings are static and outlive the local object, so a test that changes them has
  // to put them back; here the root's Reset does that.
  BuildSettings::SetCurrent(settings);
  EXPECT_TRUE(BuildSettings::Current().EnableHotUpdate);

  Framework::AppEntry::Reset();
  EXPECT_FALSE(BuildSettings::Current().EnableHotUpdate);
}

TEST(AppConfigSigningKey, OnlySixtyFourHexDigitsMakeAKey) {
  Framework::AppConfig config;
  EXPECT_EQ(config.SigningKey(), std::nullopt);

  // 62 zeros and "ff" are 64 digits or 32 bytes, so only the last byte, at index 31, is 0xff. This
  // also shows that the digits are read from left to right.
  config.SigningPublicKey = std::string(62, '0') + "ff";
  const auto key = config.SigningKey();
  ASSERT_TRUE(key);
  EXPECT_EQ((*key)[31], 0xff);
  EXPECT_EQ((*key)[0], 0x00);

  Captured log;
  // One digit short, two digits too many, the right length with one letter that is not hex, and
  // the right length made of blanks.
  for (const std::string& bad : {std::string(63, 'a'), std::string(66, 'a'),
                                 std::string(63, 'a') + "g", std::string(64, ' ')}) {
    config.SigningPublicKey = bad;
    EXPECT_EQ(config.SigningKey(), std::nullopt) << bad;
  }
  // The log covers the whole loop, so this holds once at least one of the four keys was reported.
  EXPECT_TRUE(log.Logged("SigningPublicKey is not 64 hex digits"));
}

TEST(AppConfigSigningKey, AMalformedKeyIsAnErrorAtStartupThatDoesNotStopIt) {
  Framework::Testing::RootTestApp app;
  app.WriteShippedVersion(R"({"VersionName":"1.0.0","VersionCode":1})");
  app.WriteAppConfig(R"({"SigningPublicKey":"not a key"})");
  app.AddAsset("tables.bundle", "data_table/strings.txt", "[]");
  app.WritePackage();
  app.Launch();

  // A bad key is reported but Startup still succeeds, unlike a missing or empty configuration
  // file, which stops it.
  EXPECT_TRUE(Framework::AppEntry::Startup());
  EXPECT_TRUE(app.Logged("SigningPublicKey is not 64 hex digits"));
}

}  // namespace
