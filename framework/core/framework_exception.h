#pragma once
// The exception raised on misuse of a framework service (a wrong type, a double release in
// strict mode, a null reference), always with a fixed English message.

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/type_builder.h"

namespace Framework {

class FrameworkException : public std::runtime_error {
  ENGINE_TYPE(FrameworkException)

 public:
  FrameworkException() : std::runtime_error("FrameworkException") {}
  explicit FrameworkException(const std::string& message) : std::runtime_error(message) {}
  // The cause is kept and can be rethrown; std::throw_with_nested would only work inside a handler.
  FrameworkException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), mInner(std::move(inner)) {}

  const std::exception_ptr& InnerException() const { return mInner; }

 private:
  std::exception_ptr mInner;
};

}  // namespace Framework
