/*
 * Holds the logger and the stopwatch shared by all users of Log, and leaves the on/off switch to
 * the engine console.
 */
#include "framework/core/log.h"

#include "engine/core/console.h"
#include "framework/core/detail/default_logger.h"

namespace Framework {

const std::shared_ptr<ILogger> Log::_sLogger = std::make_shared<DefaultLogger>();
const std::shared_ptr<Stopwatch> Log::_sWatch = std::make_shared<Stopwatch>();

bool Log::Enabled() {
  return Engine::Console::Enabled();
}
void Log::SetEnabled(bool enabled) {
  Engine::Console::SetEnabled(enabled);
}

// There is one watch for everyone, so a second start discards a timing still in progress.
void Log::StartWatch() {
  _sWatch->Restart();
}
void Log::StopWatch(std::string_view) {
  _sWatch->Stop();
}

}  // namespace Framework

ENGINE_REGISTER(Framework::Log, "Framework.Log", Framework,
                .AsStatic()
                    .StaticVar("_sLogger", &Framework::Log::_sLogger)
                    .StaticVar("_sWatch", &Framework::Log::_sWatch))
