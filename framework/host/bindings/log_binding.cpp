#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/log.h"
#include "framework/host/bindings/binding_list.h"

namespace Framework::HostBindings {

namespace {

using Arguments = std::optional<std::vector<Engine::Value>>;

// Without arguments the message is written as it is; with them it is a composite format.
template <LogLevel Level>
void Write(std::string_view message, const Arguments& args) {
  if (args) {
    Log::_sLogger->Log(Level, message, *args);
  } else {
    Log::_sLogger->Log(Level, message);
  }
}

}  // namespace

void BindLog(Bindings& bindings) {
  bindings.Class<Log>()
      .StaticMethod("Debug", &Write<LogLevel::Debug>, {"message", "args"})
      .StaticMethod("Info", &Write<LogLevel::Info>, {"message", "args"})
      .StaticMethod("Warn", &Write<LogLevel::Warn>, {"message", "args"})
      .StaticMethod("Error", &Write<LogLevel::Error>, {"message", "args"})
      .StaticMethod("Fatal", &Write<LogLevel::Fatal>, {"message", "args"})
      .StaticMethod("StartWatch", &Log::StartWatch)
      .StaticMethod("StopWatch", &Log::StopWatch, {"format"})
      .StaticProperty("Enabled", &Log::Enabled, &Log::SetEnabled);
}

}  // namespace Framework::HostBindings
