#pragma once
// Notices a run that has gone quiet: nothing written to the console for a stretch of run time.
// A console sink counts the lines, which may come from any thread; the run asks once per frame,
// with its clock, whether a quiet spell has just reached the stretch. Each spell is told once;
// the next line written starts the watch again.
//
//   QuietWatch quiet(30.0);
//   if (quiet.JustWentQuiet(time.UnscaledTimeSinceStart())) ... say what the run waits for

#include <cstdint>
#include <memory>

namespace Shell {

class QuietWatch {
 public:
  explicit QuietWatch(double stretchSeconds);
  ~QuietWatch();
  QuietWatch(const QuietWatch&) = delete;
  QuietWatch& operator=(const QuietWatch&) = delete;

  double StretchSeconds() const { return mStretch; }
  bool JustWentQuiet(double runSeconds);

 private:
  class LineCounter;

  double mStretch;
  std::shared_ptr<LineCounter> mCounter;
  std::uint64_t mLinesSeen = 0;
  double mLastLineAt = 0;
  bool mTold = false;
};

}  // namespace Shell
