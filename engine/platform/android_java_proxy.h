#pragma once
// A native object that implements a Java interface: handed to the Java side as a call argument,
// it receives that interface's calls by method name. The Java side may call from any of its
// threads; an implementation that touches shell state from Invoke queues the work for the main
// thread itself.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"

namespace Engine {

class AndroidJavaProxy : public Object {
  ENGINE_OBJECT(AndroidJavaProxy)

 public:
  explicit AndroidJavaProxy(std::string interfaceName) : mInterfaceName(std::move(interfaceName)) {}

  // The full Java name of the implemented interface, "com.example.Callback".
  const std::string& InterfaceName() const { return mInterfaceName; }

  // One call from the Java side; the answer goes back to the Java caller.
  virtual Value Invoke(std::string_view method, const std::vector<Value>& args) = 0;

 private:
  std::string mInterfaceName;
};

}  // namespace Engine
