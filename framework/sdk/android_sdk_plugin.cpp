/*
 * Guards each use of a plugin class with a check that the bridge and the class exist, then
 * forwards to the bridge. A receiver passed to Listen while the class is absent is dropped, not
 * kept for later.
 */
#include "framework/sdk/android_sdk_plugin.h"

#include <utility>

#include "engine/core/console.h"
#include "engine/platform/platform.h"

namespace Framework::Sdk {

AndroidSdkPlugin::AndroidSdkPlugin(std::string className, std::string eventObject)
    : mClassName(std::move(className)), mEventObject(std::move(eventObject)) {}

// The bridge is asked again at each call; mWarned limits only the warning. HasClass is reached
// only when the bridge itself is available.
bool AndroidSdkPlugin::Available() {
  Engine::AndroidBridge& android = Engine::Platform::Current().Android();
  if (android.Available() && android.HasClass(mClassName)) return true;
  if (!mWarned) {
    Engine::Console::LogWarning("the Android plugin " + mClassName +
                                " is not on this device; its service does nothing");
    mWarned = true;
  }
  return false;
}

Engine::Value AndroidSdkPlugin::Call(std::string_view method,
                                     const std::vector<Engine::Value>& args) {
  if (!Available()) return {};
  return Engine::Platform::Current().Android().CallStatic(mClassName, method, args);
}

void AndroidSdkPlugin::Listen(Engine::AndroidBridge::MessageReceiver receiver) {
  if (!Available()) return;
  Engine::Platform::Current().Android().SetMessageReceiver(mEventObject, std::move(receiver));
}

}  // namespace Framework::Sdk
