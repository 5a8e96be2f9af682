#pragma once
// One class of the app's Android plugin that wraps an outside service: its static methods, and
// the messages it sends back to a named native object. A device without an Android side, or
// without the plugin class, has no such service: calls then do nothing and answer null, with
// one warning naming the plugin. Main thread only, like every call into the Android bridge.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/platform/android_bridge.h"

namespace Framework::Sdk {

class AndroidSdkPlugin {
 public:
  AndroidSdkPlugin(std::string className, std::string eventObject);

  bool Available();
  Engine::Value Call(std::string_view method, const std::vector<Engine::Value>& args = {});
  // The plugin's messages (a method name and a JSON text) go to `receiver`.
  void Listen(Engine::AndroidBridge::MessageReceiver receiver);

 private:
  std::string mClassName;
  std::string mEventObject;
  bool mWarned = false;
};

}  // namespace Framework::Sdk
