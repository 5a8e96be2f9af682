/*
 * Makes the device calls and the network state values available to the script under fixed names.
 */
#include "framework/boot/bindings/boot_binding_list.h"
#include "framework/boot/device_info.h"

namespace Framework::BootBindings {

// Errors of the Android side reach the script as Lua errors.
void BindDeviceInfo(Bindings& bindings) {
  // The script sees these value names, so renaming one here breaks scripts that use it.
  bindings.Enum<ENetworkState>("Framework.ENetworkState")
      .Value("NONE", ENetworkState::NONE)
      .Value("WIFI", ENetworkState::WIFI)
      .Value("MOBILE", ENetworkState::MOBILE);
  // DeviceInfo cannot be constructed, so everything is bound as a static method and the script
  // calls it without an instance.
  bindings.Class<DeviceInfo>()
      .StaticMethod("GetPlatformName", &DeviceInfo::GetPlatformName)
      .StaticMethod("GetDeviceId", &DeviceInfo::GetDeviceId)
      .StaticMethod("GetIMEI", &DeviceInfo::GetIMEI)
      .StaticMethod("GetNetworkState", &DeviceInfo::GetNetworkState)
      .StaticMethod("RequestStoragePermission", &DeviceInfo::RequestStoragePermission)
      .StaticMethod("CheckStoragePermission", &DeviceInfo::CheckStoragePermission)
      .StaticMethod("CheckShouldShowRationale", &DeviceInfo::CheckShouldShowRationale)
      .StaticMethod("GoAppSetting", &DeviceInfo::GoAppSetting);
}

}  // namespace Framework::BootBindings
