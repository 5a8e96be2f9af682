#pragma once
// Where the logging front sends every line; Log forwards to the one installed logger.

#include <span>
#include <string_view>

#include "engine/core/value.h"
#include "framework/core/log_level.h"

namespace Framework {

class ILogger {
  ENGINE_TYPE(ILogger)

 public:
  virtual ~ILogger() = default;
  // The text as it stands; braces in it are not placeholders.
  virtual void Log(LogLevel level, std::string_view message) = 0;
  // Composite formatting of `args` into `format` ("{0}", "{1:D2}").
  virtual void Log(LogLevel level, std::string_view format,
                   std::span<const Engine::Value> args) = 0;
};

}  // namespace Framework
