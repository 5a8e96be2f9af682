/*
 * Checks what DeviceInfo reports and which Android calls it makes, against a simulated device. A
 * test builds a ScopedDevice from a JSON profile, which installs the simulator as the current
 * platform until the variable goes out of scope, so the static calls under test need no device
 * argument. Java answers are scripted in the profile, and outgoing calls are read back from the
 * simulator's record.
 */
#include "framework/boot/device_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/platform/android_java_exception.h"
#include "scoped_device.h"

namespace {

using BootTest::ScopedDevice;
using Framework::DeviceInfo;
using Framework::ENetworkState;

TEST(DeviceInfo, NamesThePlatform) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Android", "android"},
      {"IPhonePlayer", "ios"},
      {"WindowsPlayer", "windows"},
      {"OSXPlayer", "osx"},
      {"WindowsEditor", "windows_editor"},
      {"OSXEditor", "osx_editor"},
      {"LinuxPlayer", "unknown_platform"},
      {"LinuxEditor", "unknown_platform"},
  };
  // A pass installs its own device, and the destructor puts the previous platform back before the
  // next pass, so no platform name carries over.
  for (const auto& [platform, name] : cases) {
    ScopedDevice device(R"({"platform": ")" + platform + R"("})");
    EXPECT_EQ(DeviceInfo::GetPlatformName(), name) << platform;
  }
}

TEST(DeviceInfo, DeviceIdCarriesThePlatformsIdentifierAndTheImeiStaysEmpty) {
  ScopedDevice device(R"({"device": {"uniqueIdentifier": "5f2c"}})");
  EXPECT_EQ(DeviceInfo::GetDeviceId(), "ANDROID-5f2c");
  EXPECT_EQ(DeviceInfo::GetIMEI(), "");
}

TEST(DeviceInfo, NetworkStateFollowsTheReachabilityAsItChanges) {
  // Reachability is changed on the running simulator, not in the profile. A state remembered from
  // the first query would fail the second pass, which expects WIFI after NONE.
  ScopedDevice device("{}");
  const std::vector<std::pair<Engine::NetworkReachability, ENetworkState>> cases = {
      {Engine::NetworkReachability::NotReachable, ENetworkState::NONE},
      {Engine::NetworkReachability::ReachableViaLocalAreaNetwork, ENetworkState::WIFI},
      {Engine::NetworkReachability::ReachableViaCarrierDataNetwork, ENetworkState::MOBILE},
  };
  for (const auto& [reachability, state] : cases) {
    device->SetInternetReachability(reachability);
    EXPECT_EQ(DeviceInfo::GetNetworkState(), state);
  }
}

TEST(DeviceInfo, PermissionCallsGoToTheActivity) {
  // A list under "answers" is used up call by call: the first permission check gets false and the
  // second true, so a remembered result would fail.
  ScopedDevice device(R"({"methods": [
      {"class": "activity", "method": "CheckStoragePermission", "answers": [false, true]},
      {"class": "activity", "method": "CheckShouldShowRationale", "answer": true}]})");
  EXPECT_FALSE(DeviceInfo::CheckStoragePermission());
  EXPECT_TRUE(DeviceInfo::CheckStoragePermission());
  EXPECT_TRUE(DeviceInfo::CheckShouldShowRationale());
  DeviceInfo::RequestStoragePermission();
  DeviceInfo::GoAppSetting();
  EXPECT_EQ(device->CallsOf("RequestStoragePermission").size(), 1u);
  EXPECT_EQ(device->CallsOf("GoAppSetting").size(), 1u);
}

TEST(DeviceInfo, AndroidErrorsReachTheCaller) {
  // Two kinds of failure must surface as the same exception: a Java method that throws, and one
  // that answers with a string where a boolean is needed.
  ScopedDevice device(R"({"methods": [
      {"class": "activity", "method": "CheckStoragePermission", "answer": {"throw": "denied"}},
      {"class": "activity", "method": "CheckShouldShowRationale", "answer": "yes"}]})");
  EXPECT_THROW(DeviceInfo::CheckStoragePermission(), Engine::AndroidJavaException);
  EXPECT_THROW(DeviceInfo::CheckShouldShowRationale(), Engine::AndroidJavaException);
}

TEST(DeviceInfo, ADeviceWithoutAnAndroidSideHoldsThePermissionAndOpensNothing) {
  ScopedDevice device(R"({"platform": "LinuxPlayer"})");
  auto log = std::make_shared<Engine::CaptureSink>();
  // The sink has to be in place before the calls, or the line checked below would be missed.
  // Failed expectations let the test run on to RemoveSink.
  Engine::Console::AddSink(log);
  EXPECT_TRUE(DeviceInfo::CheckStoragePermission());
  EXPECT_FALSE(DeviceInfo::CheckShouldShowRationale());
  EXPECT_NO_THROW(DeviceInfo::RequestStoragePermission());
  EXPECT_NO_THROW(DeviceInfo::GoAppSetting());
  Engine::Console::RemoveSink(log);
  EXPECT_TRUE(log->Contains("DeviceInfo.GoAppSetting: this device has no Android side"));
  EXPECT_TRUE(device->CallsOf("GoAppSetting").empty());
}

}  // namespace
