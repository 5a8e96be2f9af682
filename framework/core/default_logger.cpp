/*
 * Carries framework log lines to the engine console. Plain text is written directly, while
 * formatted lines and exceptions pass through the console's default handler.
 */
#include "framework/core/detail/default_logger.h"

ENGINE_REGISTER(
    Framework::DefaultLogger, "Framework.DefaultLogger", Framework,
    .Base<Engine::Object>().Implements<Framework::ILogger>().Implements<Engine::ILogHandler>())

namespace Framework {

void DefaultLogger::Log(LogLevel level, std::string_view message) {
  Engine::Console::Write(GetLogType(level), message);
}

void DefaultLogger::Log(LogLevel level, std::string_view format,
                        std::span<const Engine::Value> args) {
  // Leaves before any formatting work when the console is off.
  if (!Engine::Console::Enabled()) return;
  // The context is null because a framework log call names no object.
  Engine::Console::DefaultLogHandler()->LogFormat(GetLogType(level), nullptr, format, args);
}

// Goes to the default handler by name, so this object can be the console's handler without calling
// itself.
void DefaultLogger::LogFormat(Engine::LogSeverity severity, const Engine::Object* context,
                              std::string_view format, std::span<const Engine::Value> args) {
  Engine::Console::DefaultLogHandler()->LogFormat(severity, context, format, args);
}

void DefaultLogger::LogException(const std::exception& exception, const Engine::Object* context) {
  Engine::Console::DefaultLogHandler()->LogException(exception, context);
}

Engine::LogSeverity DefaultLogger::GetLogType(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
    case LogLevel::Info: return Engine::LogSeverity::Message;
    case LogLevel::Warn: return Engine::LogSeverity::Warning;
    case LogLevel::Error:
    case LogLevel::Fatal: break;
  }
  // Error and Fatal break out to here, together with values outside the enum.
  return Engine::LogSeverity::Error;
}

}  // namespace Framework
