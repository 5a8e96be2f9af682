#pragma once
// Facts about the device and the storage permission of the app, over the platform and its
// Android side. The permission calls go to the app's current activity; an error raised there
// reaches the caller unchanged. A device without an Android side has no permission to ask for:
// it reports the permission as held and its settings calls do nothing.

#include <cstdint>
#include <string>

#include "engine/core/type_builder.h"

namespace Framework {

enum class ENetworkState : std::uint8_t {
  NONE = 0,    // unreachable
  WIFI = 1,    // over a local network
  MOBILE = 2,  // over mobile data
};

class DeviceInfo {
  ENGINE_TYPE(DeviceInfo)

 public:
  DeviceInfo() = delete;

  // "android", "ios", "windows", "osx", "windows_editor", "osx_editor" or "unknown_platform".
  static std::string GetPlatformName();
  // "ANDROID-" and the device's unique identifier.
  static std::string GetDeviceId();
  // Always empty: the shell does not read the IMEI.
  static std::string GetIMEI();
  static ENetworkState GetNetworkState();

  // The plugin answers a request later with OnAndroidNativeRequestPermissionCallback, a message
  // to the boot object.
  static void RequestStoragePermission();
  static bool CheckStoragePermission();
  // Whether the platform advises explaining the permission before asking again.
  static bool CheckShouldShowRationale();
  // Opens the app's page in the device settings.
  static void GoAppSetting();
};

}  // namespace Framework
