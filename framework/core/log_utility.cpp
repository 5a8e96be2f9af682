/*
 * Maps a log level to its upper-case name.
 */
#include "framework/core/log_utility.h"

#include <cstdint>

#include "engine/core/format.h"

ENGINE_REGISTER(Framework::LogUtility, "Framework.LogUtility", Framework, .AsStatic())

namespace Framework {

std::string LogUtility::GetLogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Error: return "ERROR";
    case LogLevel::Fatal: return "FATAL";
  }
  // Reached only by a number cast to LogLevel that matches no case; the cast back to an integer
  // makes -1 print as "-1".
  return Engine::Format("Unknon LogLevel {0}", static_cast<std::int32_t>(level));
}

}  // namespace Framework
