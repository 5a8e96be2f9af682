/*
 * Registers the tick-counted time span for the script and prints it as seconds.
 */
#include "framework/host/time_span.h"

#include "engine/core/value.h"

ENGINE_REGISTER(Framework::TimeSpan, "Framework.TimeSpan", Framework, )

namespace Framework {

std::string TimeSpan::ToString() const {
  return Engine::Value(TotalSeconds()).ToString() + "s";
}

}  // namespace Framework
