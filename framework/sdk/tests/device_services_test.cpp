// Vibration, the community group and the device id over the simulated Android side.

#include <gtest/gtest.h>

#include "engine/platform/android_java_exception.h"
#include "engine/platform/device_simulator.h"
#include "framework/sdk/device_id.h"
#include "framework/sdk/player_community.h"
#include "framework/sdk/vibrate.h"
#include "sdk_test_support.h"

namespace {

class DeviceServicesTest : public ::testing::Test, protected SdkTest::SdkFixture {
 protected:
  // The `answers` list of joinQQGroup is used up in order: the first call returns true and the
  // second throws. Install hands back the platform it replaces, which is kept so that the
  // destructor can restore it for later tests.
  DeviceServicesTest() {
    auto profile = Engine::DeviceProfile::Parse(R"({
      "device": {"uniqueIdentifier": "5f2c"},
      "methods": [
        {"class": "activity", "method": "SetVibrator", "answer": true},
        {"class": "activity", "method": "joinQQGroup", "answers": [true, {"throw": "no group"}]}
      ]})",
                                                "test", ".");
    mSimulator = std::make_shared<Engine::DeviceSimulator>(*profile);
    mPrevious = Engine::Platform::Install(mSimulator);
  }
  ~DeviceServicesTest() override { Engine::Platform::Install(mPrevious); }

  std::shared_ptr<Engine::DeviceSimulator> mSimulator;
  std::shared_ptr<Engine::Platform> mPrevious;
};

TEST_F(DeviceServicesTest, VibrateCallsThePluginWithTheTime) {
  EXPECT_TRUE(Game::Vibrate::SetVibrator(200));
  const auto calls = mSimulator->CallsOf("SetVibrator");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, (std::vector<Engine::Value>{std::int64_t{200}}));
  EXPECT_TRUE(Logged("lwa-- 调用震动：CallAndroidMethod:SetVibrator,[200]"));
}

// Of the three keys only the last, "k", may reach the plugin. The second call meets the scripted
// throw and shows that the Java error passes through to the caller instead of becoming false.
TEST_F(DeviceServicesTest, JoinQQGroupPassesOnlyTheAndroidKeyAndItsErrors) {
  EXPECT_TRUE(PlayerCommunity::JoinQQGroup("a", "b", "k"));
  const auto calls = mSimulator->CallsOf("joinQQGroup");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, (std::vector<Engine::Value>{"k"}));
  EXPECT_THROW(PlayerCommunity::JoinQQGroup("a", "b", "k"), Engine::AndroidJavaException);
}

TEST_F(DeviceServicesTest, JoinDiscordCallsNothing) {
  // Drops whatever was recorded earlier, so the empty list below speaks for JoinDiscord alone.
  mSimulator->ClearCalls();
  EXPECT_TRUE(PlayerCommunity::JoinDiscord());
  EXPECT_TRUE(mSimulator->Calls().empty());
}

TEST_F(DeviceServicesTest, TheDeviceIdNamesTheAndroidDevice) {
  // The part after the "ANDROID-" prefix is the uniqueIdentifier given in the fixture's profile.
  EXPECT_EQ(DeviceID::Get(), "ANDROID-5f2c");
}

// A plain TEST without the fixture, so no simulator is installed and the plugin calls have no
// Android side to answer them.
TEST(DeviceServicesDesktopTest, WithoutAnAndroidSideThePluginCallsFail) {
  EXPECT_ANY_THROW(Game::Vibrate::SetVibrator(1));
  EXPECT_ANY_THROW(PlayerCommunity::JoinQQGroup("a", "b", "k"));
}

}  // namespace
