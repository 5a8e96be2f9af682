#pragma once
// Measures elapsed time on the steady clock, across any number of start and stop spans.

#include <chrono>
#include <cstdint>

namespace Framework {

class Stopwatch {
 public:
  void Start();    // no effect while running
  void Stop();     // no effect while stopped
  void Reset();    // stops and clears the elapsed time
  void Restart();  // clears the elapsed time and starts

  bool IsRunning() const { return mRunning; }
  std::chrono::steady_clock::duration Elapsed() const;
  std::int64_t ElapsedMilliseconds() const;

 private:
  using Clock = std::chrono::steady_clock;

  Clock::duration mElapsed{};  // of the finished spans
  Clock::time_point mStartedAt{};
  bool mRunning = false;
};

}  // namespace Framework
