#pragma once
// The host's console: three severities, one global switch, and sinks that receive every line
// written while the switch is on: coloured standard output (on by default), an optional log
// file, and any number of added sinks (CaptureSink for tests). Formatted lines and exceptions
// go through a replaceable handler whose default formats them and writes them here.
// Every function may be called from any thread.

#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"

namespace Engine {

enum class LogSeverity { Message, Warning, Error };

// Receives the lines of the console. Writes arrive one at a time, under the console's lock, so
// a sink must not write to the console itself.
class ConsoleSink {
 public:
  virtual ~ConsoleSink() = default;
  virtual void Write(LogSeverity severity, std::string_view text) = 0;
};

// Turns formatted requests and exceptions into console lines. `context` is the object the
// line is about, or null.
class ILogHandler {
  ENGINE_TYPE(ILogHandler)

 public:
  virtual ~ILogHandler() = default;
  virtual void LogFormat(LogSeverity severity, const Object* context, std::string_view format,
                         std::span<const Value> args) = 0;
  virtual void LogException(const std::exception& exception, const Object* context) = 0;
};

class Console {
 public:
  static void Log(std::string_view text) { Write(LogSeverity::Message, text); }
  static void LogWarning(std::string_view text) { Write(LogSeverity::Warning, text); }
  static void LogError(std::string_view text) { Write(LogSeverity::Error, text); }
  static void Write(LogSeverity severity, std::string_view text);

  // Through the installed handler; nothing happens while the console is disabled.
  static void LogFormat(LogSeverity severity, const Object* context, std::string_view format,
                        std::span<const Value> args);
  static void LogException(const std::exception& exception, const Object* context = nullptr);

  // The default handler formats with Engine::Format and appends " (context: ...)" when there
  // is a context; a malformed format writes the raw format and then a warning naming it.
  static std::shared_ptr<ILogHandler> DefaultLogHandler();
  static std::shared_ptr<ILogHandler> LogHandler();
  // Null puts the default handler back.
  static void SetLogHandler(std::shared_ptr<ILogHandler> handler);

  static bool Enabled();
  static void SetEnabled(bool enabled);

  // Coloured standard output; tools and tests may turn it off.
  static bool StandardOutput();
  static void SetStandardOutput(bool enabled);

  // Starts a fresh log file, replacing any open one; every line is flushed as it is written.
  // False, with an error line on the other sinks, when the file cannot be opened.
  static bool OpenLogFile(const std::filesystem::path& path);
  static void CloseLogFile();

  static void AddSink(std::shared_ptr<ConsoleSink> sink);
  static void RemoveSink(const std::shared_ptr<ConsoleSink>& sink);
};

// Keeps every line in memory, for tests.
class CaptureSink : public ConsoleSink {
 public:
  struct Line {
    LogSeverity severity;
    std::string text;
  };

  void Write(LogSeverity severity, std::string_view text) override;
  std::vector<Line> Lines() const;
  bool Contains(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mMutex;
  std::vector<Line> mLines;
};

}  // namespace Engine
