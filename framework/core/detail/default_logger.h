#pragma once
// The logger Log installs: writes to the engine console at the severity of each level, and
// serves as a console handler that defers to the console's default one.

#include <exception>
#include <span>
#include <string_view>

#include "engine/core/console.h"
#include "engine/core/object.h"
#include "framework/core/i_logger.h"

namespace Framework {

class DefaultLogger : public Engine::Object, public ILogger, public Engine::ILogHandler {
  ENGINE_OBJECT(DefaultLogger)

 public:
  void Log(LogLevel level, std::string_view message) override;
  // A malformed format never throws: the raw format is written, then a warning naming it.
  void Log(LogLevel level, std::string_view format, std::span<const Engine::Value> args) override;

  void LogFormat(Engine::LogSeverity severity, const Engine::Object* context,
                 std::string_view format, std::span<const Engine::Value> args) override;
  void LogException(const std::exception& exception, const Engine::Object* context) override;

  // Debug and Info are messages, Warn a warning, Error, Fatal and any other value errors.
  static Engine::LogSeverity GetLogType(LogLevel level);
};

}  // namespace Framework
