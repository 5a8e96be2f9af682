#pragma once

#include <cstdint>

namespace Framework {

// Success and Failure are the done states; None is not started, or stopped.
enum class EActionStatus : std::int32_t { None = 0, Running = 1, Success = 2, Failure = 3 };

}  // namespace Framework
