/*
 * Reads the platform's device facts at each call and caches nothing here.
 */
#include "framework/sdk/device_id.h"

#include "engine/platform/platform.h"

ENGINE_REGISTER(DeviceID, "DeviceID", Sdk, .AsStatic())

std::string DeviceID::Get() {
  return "ANDROID-" + Engine::Platform::Current().Facts().deviceUniqueIdentifier;
}
