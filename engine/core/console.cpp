#include "engine/core/console.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace Engine {

namespace {

struct ConsoleState {
  std::atomic<bool> enabled{true};
  std::mutex mutex;
  std::vector<std::shared_ptr<ConsoleSink>> sinks;
  bool standardOutput = true;
};

ConsoleState& State() {
  static ConsoleState* sState = new ConsoleState();
  return *sState;
}

}  // namespace

void Console::Write(LogSeverity severity, std::string_view text) {
  ConsoleState& state = State();
  if (!state.enabled.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(state.mutex);
  if (state.standardOutput) {
    std::FILE* out = severity == LogSeverity::Message ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
  }
  for (const auto& sink : state.sinks) sink->Write(severity, text);
}

bool Console::Enabled() { return State().enabled.load(); }
void Console::SetEnabled(bool enabled) { State().enabled.store(enabled); }

void Console::AddSink(std::shared_ptr<ConsoleSink> sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(std::move(sink));
}

void Console::RemoveSink(const std::shared_ptr<ConsoleSink>& sink) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void CaptureSink::Write(LogSeverity severity, std::string_view text) {
  std::lock_guard lock(mMutex);
  mLines.push_back({severity, std::string(text)});
}

std::vector<CaptureSink::Line> CaptureSink::Lines() const {
  std::lock_guard lock(mMutex);
  return mLines;
}

bool CaptureSink::Contains(std::string_view fragment) const {
  std::lock_guard lock(mMutex);
  return std::any_of(mLines.begin(), mLines.end(), [fragment](const Line& line) {
    return line.text.find(fragment) != std::string::npos;
  });
}

void CaptureSink::Clear() {
  std::lock_guard lock(mMutex);
  mLines.clear();
}

}  // namespace Engine
