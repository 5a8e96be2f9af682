/*
 * Turns the running platform's enum value into a fixed text.
 */
#include "framework/sdk/platform_name.h"

#include "engine/platform/platform.h"

namespace Framework::Sdk {

std::string PlatformName() {
  using Engine::RuntimePlatform;
  switch (Engine::Platform::Current().Facts().platform) {
    case RuntimePlatform::Android: return "android";
    case RuntimePlatform::IPhonePlayer: return "ios";
    case RuntimePlatform::WindowsPlayer: return "windows";
    case RuntimePlatform::OSXPlayer: return "osx";
    // Editors have names of their own, so a run in the Windows editor is not counted under
    // "windows".
    case RuntimePlatform::WindowsEditor: return "windows_editor";
    case RuntimePlatform::OSXEditor: return "osx_editor";
    default: return "unknown_platform";
  }
}

}  // namespace Framework::Sdk
