#pragma once
// The shell's way to the app's Android side: the current activity, named Java classes (static
// methods and fields), and messages that the Java side sends to native objects by name. Native
// callback objects go to the Java side as AndroidJavaProxy arguments.
//
// Every call runs on the main thread and returns when the Java side returns; a Java error throws
// AndroidJavaException, which callers pass on unchanged. Where there is no Android side,
// Available() is false, no class exists and every call throws.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/platform/android_java_object.h"

namespace Engine {

class AndroidBridge {
 public:
  // Receives one message: the method named by the Java side and its one text argument.
  using MessageReceiver =
      std::function<void(const std::string& method, const std::string& argument)>;

  virtual ~AndroidBridge() = default;

  virtual bool Available() const = 0;
  virtual bool HasClass(std::string_view className) = 0;
  virtual std::shared_ptr<AndroidJavaObject> CurrentActivity() = 0;

  virtual Value CallStatic(std::string_view className, std::string_view method,
                           const std::vector<Value>& args = {}) = 0;
  virtual Value GetStatic(std::string_view className, std::string_view field) = 0;
  virtual void SetStatic(std::string_view className, std::string_view field, Value value) = 0;

  // Messages to `objectName` go to `receiver`, on the main thread; an empty receiver removes it.
  // A message to a name without a receiver is dropped with a warning.
  virtual void SetMessageReceiver(std::string objectName, MessageReceiver receiver) = 0;

  Value CallActivity(std::string_view method, const std::vector<Value>& args = {}) {
    return CurrentActivity()->Call(method, args);
  }
};

}  // namespace Engine
