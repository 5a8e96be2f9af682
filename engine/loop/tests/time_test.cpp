/*
 * Checks the frame clock from outside: durations are fed to BeginFrame by hand, so all but one of
 * the expected values are exact and do not depend on real time. The first test drives a table of
 * cases, each on a fresh Time because owed fixed time carries from frame to frame. The others
 * cover the per-frame values with their running sums, and the setters' refusals.
 */
#include "engine/loop/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/console.h"

namespace {

TEST(TimeTest, FixedStepsFollowScaledClampedTime) {
  struct Case {
    const char* name;
    double fixed, scale, maximum;
    std::vector<double> deltas;
    std::vector<int> steps;
  };
  // In the first case 50 ms at 20 ms a step gives 2 steps and leaves 10 ms, so the next frame owes
  // 60 ms and takes 3. In the flood case a frame owes 100 s but is cut to 16 steps, the whole
  // steps in a third of a second.
  const Case cases[] = {
      {"carry the remainder", 0.02, 1, 1.0 / 3, {0.05, 0.05, 0.05, 0.05}, {2, 3, 2, 3}},
      {"short frames", 0.02, 1, 1.0 / 3, {0.01, 0.01, 0.015, 0.005}, {0, 1, 0, 1}},
      {"exact multiples", 0.1, 1, 1.0 / 3, {0.1, 0.3, 0.2}, {1, 3, 2}},
      {"double speed", 0.02, 2, 1.0 / 3, {0.02, 0.01}, {2, 1}},
      {"paused", 0.02, 0, 1.0 / 3, {0.5, 0.5}, {0, 0}},
      {"one long hitch is clamped", 0.02, 1, 0.1, {5.0, 0.02}, {5, 1}},
      {"time scale cannot flood", 0.02, 1000, 1.0 / 3, {0.1, 0.1}, {16, 16}},
      {"bad durations count as 0", 0.02, 1, 1.0 / 3, {-1, std::nan("")}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Time time;
    // A refused setter would leave the default in place and make the step counts meaningless, so
    // the test stops here.
    ASSERT_TRUE(time.SetFixedDeltaTime(c.fixed));
    ASSERT_TRUE(time.SetTimeScale(c.scale));
    ASSERT_TRUE(time.SetMaximumDeltaTime(c.maximum));
    std::vector<int> steps;
    for (double delta : c.deltas) steps.push_back(time.BeginFrame(delta));
    EXPECT_EQ(steps, c.steps);
  }
}

TEST(TimeTest, FrameValuesAreScaledClampedAndSummed) {
  Engine::Time time;
  time.SetTimeScale(0.5);
  time.BeginFrame(0.1);
  time.BeginFrame(2.0);
  EXPECT_EQ(time.FrameCount(), 2u);
  EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), 2.0);
  // The 2.0 s frame is clamped to a third of a second before the scale of 0.5 applies; the
  // unscaled values keep the full 2.0.
  EXPECT_DOUBLE_EQ(time.DeltaTime(), Engine::Time::kDefaultMaximumDeltaTime * 0.5);
  EXPECT_DOUBLE_EQ(time.UnscaledTimeSinceStart(), 2.1);
  EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 0.05 + Engine::Time::kDefaultMaximumDeltaTime * 0.5);
  EXPECT_GE(time.RealTimeSinceStart(), 0.0);
}

TEST(TimeTest, SettersRefuseValuesTheyCannotUse) {
  Engine::Time time;
  // Each refusal logs a warning, so logging is off for these calls. They use EXPECT, which carries
  // on after a failure, so logging is turned back on either way.
  Engine::Console::SetEnabled(false);
  EXPECT_FALSE(time.SetTimeScale(-1));
  EXPECT_FALSE(time.SetTimeScale(std::nan("")));
  EXPECT_FALSE(time.SetFixedDeltaTime(0));
  EXPECT_FALSE(time.SetMaximumDeltaTime(-0.1));
  Engine::Console::SetEnabled(true);
  EXPECT_EQ(time.TimeScale(), 1);
  EXPECT_EQ(time.FixedDeltaTime(), Engine::Time::kDefaultFixedDeltaTime);
  EXPECT_TRUE(time.SetTimeScale(0));
}

}  // namespace
