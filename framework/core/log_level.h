#pragma once
// The five levels of the logging front, in rising severity.

#include <cstdint>

namespace Framework {

enum class LogLevel : std::int32_t { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

}  // namespace Framework
