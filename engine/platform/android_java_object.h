#pragma once
// A reference to an object on the Java side: the activity, or an object a call answered.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"

namespace Engine {

class AndroidJavaObject : public Object {
  ENGINE_OBJECT(AndroidJavaObject)

 public:
  virtual const std::string& ClassName() const = 0;

  // Each call returns when the Java side returns; a Java error throws AndroidJavaException.
  // Arguments and answers are values; Java objects travel as AndroidJavaObject references and
  // native callback objects as AndroidJavaProxy references.
  virtual Value Call(std::string_view method, const std::vector<Value>& args = {}) = 0;
  virtual Value Get(std::string_view field) = 0;
  virtual void Set(std::string_view field, Value value) = 0;
};

}  // namespace Engine
