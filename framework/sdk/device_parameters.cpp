/*
 * Collects the pairs anew at each call from the app info, DeviceID and the platform's facts. The
 * texts are copies, and "DeviceUId" carries the "ANDROID-" prefix here.
 */
#include "framework/sdk/device_parameters.h"

#include "engine/platform/platform.h"
#include "framework/sdk/device_id.h"
#include "framework/sdk/sdk_app_info.h"

namespace Framework::Sdk {

std::vector<std::pair<std::string, std::string>> DeviceParameters() {
  const Engine::DeviceFacts& facts = Engine::Platform::Current().Facts();
  return {{"ChannelId", SdkAppInfo::Current().ChannelId},
          {"DeviceUId", DeviceID::Get()},
          {"DeviceModel", facts.deviceModel},
          {"DeviceName", facts.deviceName},
          {"GraphicsDeviceName", facts.graphics.deviceName}};
}

}  // namespace Framework::Sdk
