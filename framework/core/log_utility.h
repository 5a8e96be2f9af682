#pragma once
// Names of the log levels: "DEBUG", "INFO", "WARN", "ERROR", "FATAL".

#include <string>

#include "engine/core/type_builder.h"
#include "framework/core/log_level.h"

namespace Framework {

class LogUtility {
  ENGINE_TYPE(LogUtility)

 public:
  // "Unknon LogLevel 7" for a value outside the five levels.
  static std::string GetLogLevelName(LogLevel level);
};

}  // namespace Framework
