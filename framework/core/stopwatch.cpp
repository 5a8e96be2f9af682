/*
 * Sums finished spans in mElapsed and adds the open span only when read, so reading never changes
 * the watch.
 */
#include "framework/core/stopwatch.h"

namespace Framework {

void Stopwatch::Start() {
  if (mRunning) return;
  mStartedAt = Clock::now();
  mRunning = true;
}

void Stopwatch::Stop() {
  if (!mRunning) return;
  mElapsed += Clock::now() - mStartedAt;
  mRunning = false;
}

void Stopwatch::Reset() {
  mElapsed = {};
  mRunning = false;
}

void Stopwatch::Restart() {
  // Start does nothing on a running watch, so Reset must clear mRunning first.
  Reset();
  Start();
}

std::chrono::steady_clock::duration Stopwatch::Elapsed() const {
  return mRunning ? mElapsed + (Clock::now() - mStartedAt) : mElapsed;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
  // The cast truncates: 1.9 ms reads as 1.
  return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
}

}  // namespace Framework
