/*
 * Counts console lines in a sink shared with the console and, when asked, compares that count with
 * the one it saw last to time the silence between.
 */
#include "apps/shell/lib/quiet_watch.h"

#include <atomic>

#include "engine/core/console.h"

namespace Shell {

class QuietWatch::LineCounter : public Engine::ConsoleSink {
 public:
  void Write(Engine::LogSeverity, std::string_view) override {
    mLines.fetch_add(1, std::memory_order_relaxed);
  }
  std::uint64_t Lines() const { return mLines.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::uint64_t> mLines{0};
};

QuietWatch::QuietWatch(double stretchSeconds)
    : mStretch(stretchSeconds), mCounter(std::make_shared<LineCounter>()) {
  Engine::Console::AddSink(mCounter);
}

QuietWatch::~QuietWatch() {
  Engine::Console::RemoveSink(mCounter);
}

bool QuietWatch::JustWentQuiet(double runSeconds) {
  const std::uint64_t lines = mCounter->Lines();
  // The spell is timed from the call that notices a new line: noticed at 12 with a stretch of 30,
  // the call at 42 answers true.
  if (lines != mLinesSeen) {
    mLinesSeen = lines;
    mLastLineAt = runSeconds;
    mTold = false;
    return false;
  }
  if (mTold || runSeconds - mLastLineAt < mStretch) return false;
  mTold = true;
  return true;
}

}  // namespace Shell
