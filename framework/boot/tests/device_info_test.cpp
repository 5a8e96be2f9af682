#include "framework/boot/device_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/platform/android_java_exception.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_domain.h"
#include "framework/host/interpreter_entry.h"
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

// The same facts and calls as game code reaches them.
TEST(DeviceInfo, TheScriptReadsTheFactsAndAsksForThePermission) {
  ScopedDevice device(R"({"platform": "Android", "device": {"uniqueIdentifier": "5f2c"},
      "methods": [{"class": "activity", "method": "CheckStoragePermission", "answer": true}]})");
  device->SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  Engine::Script::ScriptDomain domain;
  Framework::InterpreterEntry::InitInterpreter(domain);
  const std::vector<Engine::Script::ScriptSource> sources{{"Test.Script", "Test/Script.lua", R"lua(
    local S = {}
    function S.Facts()
      local Device = Framework.DeviceInfo
      Device.RequestStoragePermission()
      return table.concat({ Device.GetPlatformName(), Device.GetDeviceId(), "[" .. Device.GetIMEI() .. "]",
        tostring(Device.GetNetworkState() == Framework.ENetworkState.MOBILE),
        tostring(Device.CheckStoragePermission()) }, " ")
    end
    return S)lua"}};
  std::string error;
  auto package = Engine::Script::ScriptCompiler::Compile(
      sources, Engine::Script::PackageFlavour::Stripped, error);
  ASSERT_TRUE(package) << error;
  ASSERT_TRUE(domain.LoadAssembly(package->Serialize(nullptr)));
  EXPECT_EQ(domain.CallStatic<std::string>("Test.Script", "Facts"),
            "android ANDROID-5f2c [] true true");
  EXPECT_EQ(device->CallsOf("RequestStoragePermission").size(), 1u);
}
