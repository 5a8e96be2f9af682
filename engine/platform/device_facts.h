#pragma once
// What the shell knows about the device and the installed app. A phone reports these through the
// platform; the simulator reads them from a device profile, the desktop from the host.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/system_language.h"

namespace Engine {

enum class RuntimePlatform : std::uint8_t {
  Android,
  IPhonePlayer,
  LinuxPlayer,
  WindowsPlayer,
  OSXPlayer,
  LinuxEditor,
  WindowsEditor,
  OSXEditor,
};

enum class DeviceType : std::uint8_t { Unknown, Handheld, Console, Desktop };

enum class NetworkReachability : std::uint8_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,  // mobile data
  ReachableViaLocalAreaNetwork = 2,    // Wi-Fi or cable
};

std::string_view RuntimePlatformName(RuntimePlatform platform);
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name);
std::string_view DeviceTypeName(DeviceType type);
std::optional<DeviceType> ParseDeviceType(std::string_view name);
std::string_view NetworkReachabilityName(NetworkReachability reachability);
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name);

struct ScreenFacts {
  int width = 1080;
  int height = 1920;
  float dpi = 420.0f;
};

struct GraphicsFacts {
  std::string deviceName;
  std::string deviceVendor;
  std::string deviceVersion;
  int deviceId = 0;
  int vendorId = 0;
  int memorySize = 0;  // megabytes
};

struct AppFacts {
  std::string version;     // the version name, "1.0.3"
  std::string identifier;  // the package name
  int versionCode = 0;
  std::string persistentDataPath;   // writable data folder
  std::string streamingAssetsPath;  // read-only asset folder of the package
  bool isEditor = false;
};

struct DeviceFacts {
  RuntimePlatform platform = RuntimePlatform::Android;
  ScreenFacts screen;
  std::string deviceModel;
  std::string deviceName;
  DeviceType deviceType = DeviceType::Handheld;
  std::string deviceUniqueIdentifier;
  std::string operatingSystem;
  int systemMemorySize = 0;  // megabytes
  GraphicsFacts graphics;
  SystemLanguage systemLanguage = SystemLanguage::English;
  // At start; Platform::InternetReachability() follows changes while the app runs.
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool touchSupported = true;
  AppFacts app;
};

}  // namespace Engine
