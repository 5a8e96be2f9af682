#pragma once

#include <cstdint>

namespace Framework {

// Succeeded and Failed are the done states; None is both "not started" and "destroyed".
enum class EAsyncOpStatus : std::int32_t { None = 0, Executing = 1, Succeeded = 2, Failed = 3 };

}  // namespace Framework
