// Every line goes through one spdlog logger whose only sink is a fan-out (spdlog's dist_sink)
// holding the standard output sink, the log file sink and one adapter per added ConsoleSink.
// The fan-out's lock serialises writes and sink changes from any thread; which spdlog sink
// stands for what is kept beside it under a mutex of its own. The state is never destroyed,
// so lines written while the process exits still have somewhere to go.

#include "engine/core/console.h"

#include <cxxabi.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <typeindex>

#include "engine/core/format.h"
#include "engine/core/type_registry.h"

ENGINE_REGISTER(Engine::ILogHandler, "Engine.ILogHandler", Engine, .AsInterface())

namespace Engine {

namespace {

// %^ and %$ bound the coloured range, here just the level name; the file pattern has no colour and
// adds the date.
constexpr const char* kStandardOutputPattern = "[%H:%M:%S.%e] %^[%l]%$ %v";
constexpr const char* kFilePattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";

spdlog::level::level_enum ToSpdlog(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Message: return spdlog::level::info;
    case LogSeverity::Warning: return spdlog::level::warn;
    case LogSeverity::Error: return spdlog::level::err;
  }
  // Reached only for a value outside the enum, which then shows as an error rather than being
  // lost.
  return spdlog::level::err;
}

// A coarser inverse of ToSpdlog: critical folds into Error, and trace and debug fold into Message.
LogSeverity FromSpdlog(spdlog::level::level_enum level) {
  if (level >= spdlog::level::err) return LogSeverity::Error;
  return level == spdlog::level::warn ? LogSeverity::Warning : LogSeverity::Message;
}

// Only ever called by the fan-out, under its lock, so it needs no lock of its own.
class SinkAdapter final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 public:
  explicit SinkAdapter(std::shared_ptr<ConsoleSink> target) : mTarget(std::move(target)) {}
  const std::shared_ptr<ConsoleSink>& Target() const { return mTarget; }

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    // The raw payload is passed, so added sinks see the text without time or level prefix. The
    // view lasts for this call; a sink that keeps the text must copy it, as CaptureSink does.
    mTarget->Write(FromSpdlog(message.level),
                   std::string_view(message.payload.data(), message.payload.size()));
  }
  // ConsoleSink has no flush, so the flush that follows each line ends here.
  void flush_() override {}

 private:
  std::shared_ptr<ConsoleSink> mTarget;
};

struct ConsoleState {
  // Atomic and outside the mutex, so a disabled console costs a write just one load.
  std::atomic<bool> enabled{true};
  // Declared before the logger, which is constructed from it.
  std::shared_ptr<spdlog::sinks::dist_sink_mt> fanOut =
      std::make_shared<spdlog::sinks::dist_sink_mt>();
  spdlog::logger logger{"console", fanOut};

  // Where both locks are needed, this one is taken before the fan-out's own.
  std::mutex mutex;  // guards the members below
  std::shared_ptr<spdlog::sinks::sink> standardOutput =
      std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
  // Mirrors whether the sink is attached to the fan-out, and must change together with it.
  bool standardOutputOn = true;
  std::shared_ptr<spdlog::sinks::sink> file;
  // Kept so that RemoveSink can find the adapter that wraps a given ConsoleSink.
  std::vector<std::shared_ptr<SinkAdapter>> adapters;
  // Null stands for the default handler.
  std::shared_ptr<ILogHandler> handler;

  ConsoleState() {
    logger.set_level(spdlog::level::trace);
    // All lines are logged above trace, so each one is flushed at once and is not left in a buffer
    // if the process crashes.
    logger.flush_on(spdlog::level::trace);
    standardOutput->set_pattern(kStandardOutputPattern);
    fanOut->add_sink(standardOutput);
  }
};

ConsoleState& State() {
  // Initialisation of a local static runs once, even when several threads write the first line
  // together.
  static ConsoleState* sState = new ConsoleState();
  return *sState;
}

// With the state's mutex held.
void DetachFile(ConsoleState& state) {
  if (!state.file) return;
  // The fan-out and the state hold the two lasting references, so dropping both closes the file.
  state.fanOut->remove_sink(state.file);
  state.file.reset();
}

// Prefers the registered name, then the demangled C++ name, then the raw one. typeid on the
// reference gives the dynamic type, so a derived exception caught by its base is still named
// correctly.
std::string TypeNameOf(const std::exception& exception) {
  if (const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(exception)))) {
    return type->FullName();
  }
  int status = 0;
  // The result is allocated with malloc, hence std::free and not delete; on failure it is null,
  // which free accepts.
  char* demangled = abi::__cxa_demangle(typeid(exception).name(), nullptr, nullptr, &status);
  std::string name = status == 0 ? demangled : typeid(exception).name();
  std::free(demangled);
  return name;
}

// Recurses from the outer exception to the innermost nested one, giving for example "Outer: load
// failed ---> std::runtime_error: no file".
std::string Describe(const std::exception& exception) {
  std::string text = TypeNameOf(exception) + ": " + exception.what();
  try {
    // Does nothing when the exception carries no nested one, which ends the recursion.
    std::rethrow_if_nested(exception);
  } catch (const std::exception& inner) {
    text += " ---> " + Describe(inner);
  } catch (...) {
    text += " ---> an exception of unknown type";
  }
  return text;
}

std::string WithContext(std::string text, const Object* context) {
  if (context) text += " (context: " + context->ToString() + ")";
  return text;
}

class DefaultHandler final : public ILogHandler {
 public:
  void LogFormat(LogSeverity severity, const Object* context, std::string_view format,
                 std::span<const Value> args) override {
    std::string text;
    try {
      text = Format(format, args);
    } catch (const FormatError& error) {
      // Written directly, without another formatting pass, so the malformed text cannot fail a
      // second time. Exceptions other than FormatError pass through to the caller.
      Console::Write(severity, WithContext(std::string(format), context));
      Console::LogWarning(std::string("Log format error: ") + error.what());
      return;
    }
    Console::Write(severity, WithContext(std::move(text), context));
  }

  void LogException(const std::exception& exception, const Object* context) override {
    Console::Write(LogSeverity::Error, WithContext(Describe(exception), context));
  }
};

}  // namespace

void Console::Write(LogSeverity severity, std::string_view text) {
  ConsoleState& state = State();
  // Relaxed order is enough: the flag publishes no other data, and a line racing with SetEnabled
  // may go either way.
  if (!state.enabled.load(std::memory_order_relaxed)) return;
  // This overload takes finished text and not a format string, so braces in it are printed as they
  // are.
  state.logger.log(spdlog::source_loc{}, ToSpdlog(severity),
                   spdlog::string_view_t(text.data(), text.size()));
}

void Console::LogFormat(LogSeverity severity, const Object* context, std::string_view format,
                        std::span<const Value> args) {
  // LogHandler returns its own reference and releases the mutex before the handler runs. The
  // handler may therefore call the console, and stays alive for this call even if it is replaced
  // meanwhile.
  if (Enabled()) LogHandler()->LogFormat(severity, context, format, args);
}

void Console::LogException(const std::exception& exception, const Object* context) {
  if (Enabled()) LogHandler()->LogException(exception, context);
}

std::shared_ptr<ILogHandler> Console::DefaultLogHandler() {
  static const std::shared_ptr<ILogHandler> sDefault = std::make_shared<DefaultHandler>();
  return sDefault;
}

std::shared_ptr<ILogHandler> Console::LogHandler() {
  ConsoleState& state = State();
  std::lock_guard lock(state.mutex);
  return state.handler ? state.handler : DefaultLogHandler();
}

void Console::SetLogHandler(std::shared_ptr<ILogHandler> handler) {
  ConsoleState& state = State();
  std::lock_guard lock(state.mutex);
  state.handler = std::move(handler);
}

bool Console::Enabled() {
  return State().enabled.load();
}
void Console::SetEnabled(bool enabled) {
  State().enabled.store(enabled);
}

bool Console::StandardOutput() {
  ConsoleState& state = State();
  std::lock_guard lock(state.mutex);
  return state.standardOutputOn;
}

void Console::SetStandardOutput(bool enabled) {
  ConsoleState& state = State();
  std::lock_guard lock(state.mutex);
  // Without this test a second enable would add the sink again and print each line twice.
  if (enabled == state.standardOutputOn) return;
  state.standardOutputOn = enabled;
  if (enabled) {
    state.fanOut->add_sink(state.standardOutput);
  } else {
    state.fanOut->remove_sink(state.standardOutput);
  }
}

// The new file is opened before the lock is taken and the old one is detached after that succeeds,
// so a failure leaves the current log attached.
bool Console::OpenLogFile(const std::filesystem::path& path) {
  std::shared_ptr<spdlog::sinks::sink> file;
  try {
    // `true` truncates an existing file. The single-threaded sink is enough because the fan-out's
    // lock already serialises its writes.
    file = std::make_shared<spdlog::sinks::basic_file_sink_st>(path.string(), true);
  } catch (const spdlog::spdlog_ex& error) {
    LogError("Console: cannot open the log file \"" + path.string() + "\": " + error.what());
    return false;
  }
  // Set before the sink joins the fan-out, so that no line is written in the default pattern.
  file->set_pattern(kFilePattern);
  ConsoleState& state = State();
  std::lock_guard lock(state.mutex);
  DetachFile(state);
  state.file = file;
  state.fanOut->add_sink(std::move(file));
  return true;
}

void Console::CloseLogFile() {
  ConsoleState& state = State();
  std::lock_guard lock(state.mutex);
  DetachFile(state);
}

// A null sink is ignored. A sink added twice gets two adapters and receives each line twice, until
// one RemoveSink call takes both away.
void Console::AddSink(std::shared_ptr<ConsoleSink> sink) {
  if (!sink) return;
  auto adapter = std::make_shared<SinkAdapter>(std::move(sink));
  ConsoleState& state = State();
  std::lock_guard lock(state.mutex);
  state.adapters.push_back(adapter);
  state.fanOut->add_sink(std::move(adapter));
}

void Console::RemoveSink(const std::shared_ptr<ConsoleSink>& sink) {
  ConsoleState& state = State();
  std::lock_guard lock(state.mutex);
  auto& adapters = state.adapters;
  // A partition keeps the removed adapters intact at the tail for the loop below; std::remove_if
  // could leave moved-from pointers there, and the fan-out would keep its sinks.
  auto removed = std::stable_partition(adapters.begin(), adapters.end(), [&](const auto& adapter) {
    return adapter->Target() != sink;
  });
  for (auto it = removed; it != adapters.end(); ++it) state.fanOut->remove_sink(*it);
  adapters.erase(removed, adapters.end());
}

void CaptureSink::Write(LogSeverity severity, std::string_view text) {
  // The fan-out serialises writes, but readers and Clear do not hold its lock, so the lines need a
  // mutex of their own.
  std::lock_guard lock(mMutex);
  mLines.push_back({severity, std::string(text)});
}

std::vector<CaptureSink::Line> CaptureSink::Lines() const {
  std::lock_guard lock(mMutex);
  // A copy, so the caller can walk it while new lines arrive.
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
