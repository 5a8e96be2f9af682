#pragma once
// The levelled logging front: every write goes to the one installed logger, a DefaultLogger
// that writes to the engine console. No level is filtered here, and logging never reports a
// failure to its caller.
//
//   Framework::Log::Info("loaded {0} in {1} ms", name, ms);
//   Framework::Log::Debug(R"({"raw": "json"})");  // one text: braces stay as they are

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/core/value.h"
#include "framework/core/i_logger.h"
#include "framework/core/log_level.h"
#include "framework/core/stopwatch.h"

namespace Framework {

template <class T>
concept LogArgument = std::is_constructible_v<Engine::Value, const T&>;

class Log {
  ENGINE_TYPE(Log)

 public:
  static void Debug(std::string_view message) { _sLogger->Log(LogLevel::Debug, message); }
  static void Info(std::string_view message) { _sLogger->Log(LogLevel::Info, message); }
  static void Warn(std::string_view message) { _sLogger->Log(LogLevel::Warn, message); }
  static void Error(std::string_view message) { _sLogger->Log(LogLevel::Error, message); }
  static void Fatal(std::string_view message) { _sLogger->Log(LogLevel::Fatal, message); }

  static void Debug(std::string_view format, std::span<const Engine::Value> args) {
    _sLogger->Log(LogLevel::Debug, format, args);
  }
  static void Info(std::string_view format, std::span<const Engine::Value> args) {
    _sLogger->Log(LogLevel::Info, format, args);
  }
  static void Warn(std::string_view format, std::span<const Engine::Value> args) {
    _sLogger->Log(LogLevel::Warn, format, args);
  }
  static void Error(std::string_view format, std::span<const Engine::Value> args) {
    _sLogger->Log(LogLevel::Error, format, args);
  }
  static void Fatal(std::string_view format, std::span<const Engine::Value> args) {
    _sLogger->Log(LogLevel::Fatal, format, args);
  }

  template <LogArgument First, LogArgument... Rest>
  static void Debug(std::string_view format, const First& first, const Rest&... rest) {
    Write(LogLevel::Debug, format, first, rest...);
  }
  template <LogArgument First, LogArgument... Rest>
  static void Info(std::string_view format, const First& first, const Rest&... rest) {
    Write(LogLevel::Info, format, first, rest...);
  }
  template <LogArgument First, LogArgument... Rest>
  static void Warn(std::string_view format, const First& first, const Rest&... rest) {
    Write(LogLevel::Warn, format, first, rest...);
  }
  template <LogArgument First, LogArgument... Rest>
  static void Error(std::string_view format, const First& first, const Rest&... rest) {
    Write(LogLevel::Error, format, first, rest...);
  }
  template <LogArgument First, LogArgument... Rest>
  static void Fatal(std::string_view format, const First& first, const Rest&... rest) {
    Write(LogLevel::Fatal, format, first, rest...);
  }

  // The engine console's own switch; the shell keeps no flag of its own.
  static bool Enabled();
  static void SetEnabled(bool enabled);

  // Resets the shared stopwatch and starts it.
  static void StartWatch();
  // Stops the shared stopwatch and writes nothing; the format is not used.
  static void StopWatch(std::string_view format);

  // Created when the framework's core module loads, and never replaced.
  static const std::shared_ptr<ILogger> _sLogger;
  static const std::shared_ptr<Stopwatch> _sWatch;

 private:
  template <class... Args>
  static void Write(LogLevel level, std::string_view format, const Args&... args) {
    const std::array<Engine::Value, sizeof...(Args)> values{Engine::Value(args)...};
    _sLogger->Log(level, format, std::span<const Engine::Value>(values));
  }
};

}  // namespace Framework
