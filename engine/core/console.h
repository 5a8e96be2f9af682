#pragma once
// The host's console: three severities, one global switch, and sinks that receive every line
// written while the switch is on.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogSeverity { Message, Warning, Error };

class ConsoleSink {
 public:
  virtual ~ConsoleSink() = default;
  virtual void Write(LogSeverity severity, std::string_view text) = 0;
};

class Console {
 public:
  static void Log(std::string_view text) { Write(LogSeverity::Message, text); }
  static void LogWarning(std::string_view text) { Write(LogSeverity::Warning, text); }
  static void LogError(std::string_view text) { Write(LogSeverity::Error, text); }
  static void Write(LogSeverity severity, std::string_view text);

  static bool Enabled();
  static void SetEnabled(bool enabled);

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
