#pragma once
// How long a test waits for another thread before it counts the wait as failed: far beyond
// what any working run needs, so that only a fault meets it.

#include <chrono>

namespace Engine::Testing {

constexpr std::chrono::seconds kPatience{10};

}  // namespace Engine::Testing
