#pragma once
// The time values of the frame loop, advanced once per frame by the Runtime.
//
// A frame's measured duration is the unscaled delta; the delta that game code moves things by is
// that duration clamped to MaximumDeltaTime (so one long hitch does not throw objects across
// the map) and multiplied by TimeScale. Fixed steps follow the scaled, clamped time, so they stop
// at time scale 0; one frame runs at most MaximumDeltaTime / FixedDeltaTime of them.
// RealTimeSinceStart is read from the wall clock at the moment of the call.

#include <chrono>
#include <cstdint>

namespace Engine {

class Time {
 public:
  static constexpr double kDefaultFixedDeltaTime = 0.02;
  static constexpr double kDefaultMaximumDeltaTime = 1.0 / 3.0;

  Time();

  double DeltaTime() const { return mDeltaTime; }
  double UnscaledDeltaTime() const { return mUnscaledDeltaTime; }
  double FixedDeltaTime() const { return mFixedDeltaTime; }
  double TimeScale() const { return mTimeScale; }
  double MaximumDeltaTime() const { return mMaximumDeltaTime; }
  // Frames begun so far: 1 during the first frame.
  std::uint64_t FrameCount() const { return mFrameCount; }
  double TimeSinceStart() const { return mTimeSinceStart; }
  double UnscaledTimeSinceStart() const { return mUnscaledTimeSinceStart; }
  double RealTimeSinceStart() const;

  // Each setter refuses (false, logged) a value it cannot use: time scale must be 0 or more,
  // the fixed and the maximum delta more than 0.
  bool SetTimeScale(double scale);
  bool SetFixedDeltaTime(double seconds);
  bool SetMaximumDeltaTime(double seconds);

  // Starts a frame of the given measured duration (negative or not a number counts as 0) and
  // returns how many fixed steps it takes.
  int BeginFrame(double unscaledDeltaSeconds);

 private:
  static std::int64_t ToNanoseconds(double seconds);

  double mDeltaTime = 0;
  double mUnscaledDeltaTime = 0;
  double mFixedDeltaTime = kDefaultFixedDeltaTime;
  double mTimeScale = 1;
  double mMaximumDeltaTime = kDefaultMaximumDeltaTime;
  std::uint64_t mFrameCount = 0;
  double mTimeSinceStart = 0;
  double mUnscaledTimeSinceStart = 0;
  // Fixed-step time owed, in whole nanoseconds so that step counts do not drift with rounding.
  std::int64_t mFixedOwedNs = 0;
  std::chrono::steady_clock::time_point mStart;
};

}  // namespace Engine
