/*
 * Answers questions about the device from the current platform and passes the storage permission
 * calls on to the Android activity. Calls that only trigger something go through AndroidFor, which
 * warns and skips them without an Android side; the two questions check for it themselves and
 * return a fixed answer.
 */
#include "framework/boot/device_info.h"

#include <string_view>

#include "engine/core/console.h"
#include "engine/platform/java_value.h"
#include "engine/platform/platform.h"
#include "framework/sdk/device_id.h"
#include "framework/sdk/platform_name.h"

ENGINE_REGISTER(Framework::DeviceInfo, "Framework.DeviceInfo", Framework, .AsStatic())

namespace Framework {

namespace {

// The Android side, or null with a warning naming the call where the device has none.
Engine::AndroidBridge* AndroidFor(std::string_view call) {
  Engine::AndroidBridge& android = Engine::Platform::Current().Android();
  if (android.Available()) return &android;
  Engine::Console::LogWarning("DeviceInfo." + std::string(call) +
                              ": this device has no Android side; nothing to do");
  return nullptr;
}

// Does not check that there is an Android side, so callers must do that first. The method name is
// also handed to the conversion of the result to bool.
bool AskActivity(std::string_view method) {
  Engine::AndroidBridge& android = Engine::Platform::Current().Android();
  return Engine::JavaValueAs<bool>(android.CallActivity(method), method);
}

}  // namespace

std::string DeviceInfo::GetPlatformName() {
  return Sdk::PlatformName();
}

std::string DeviceInfo::GetDeviceId() {
  return DeviceID::Get();
}

std::string DeviceInfo::GetIMEI() {
  return {};
}

ENetworkState DeviceInfo::GetNetworkState() {
  switch (Engine::Platform::Current().InternetReachability()) {
    case Engine::NetworkReachability::ReachableViaLocalAreaNetwork: return ENetworkState::WIFI;
    case Engine::NetworkReachability::ReachableViaCarrierDataNetwork: return ENetworkState::MOBILE;
    // Any other state the platform reports counts as no network.
    default: return ENetworkState::NONE;
  }
}

void DeviceInfo::RequestStoragePermission() {
  if (Engine::AndroidBridge* android = AndroidFor("RequestStoragePermission")) {
    android->CallActivity("RequestStoragePermission");
  }
}

bool DeviceInfo::CheckStoragePermission() {
  // Without an Android side there is nothing to grant, so the answer is yes and the boot flow goes
  // straight on to the update.
  if (!Engine::Platform::Current().Android().Available()) return true;
  return AskActivity("CheckStoragePermission");
}

bool DeviceInfo::CheckShouldShowRationale() {
  if (!Engine::Platform::Current().Android().Available()) return false;
  return AskActivity("CheckShouldShowRationale");
}

void DeviceInfo::GoAppSetting() {
  if (Engine::AndroidBridge* android = AndroidFor("GoAppSetting")) {
    android->CallActivity("GoAppSetting");
  }
}

}  // namespace Framework
