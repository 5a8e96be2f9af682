#pragma once
// An error raised on the Java side (a missing class or method, a thrown exception), or a call
// made where there is no Java side. Callers pass it on unchanged.

#include <stdexcept>
#include <string>

namespace Engine {

class AndroidJavaException : public std::runtime_error {
 public:
  explicit AndroidJavaException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
