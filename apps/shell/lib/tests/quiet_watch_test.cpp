/*
 * Drives the quiet watch with made-up times and one real console line, so thirty-second silences
 * are tested without waiting.
 */
#include "apps/shell/lib/quiet_watch.h"

#include <gtest/gtest.h>

#include "engine/core/console.h"

namespace {

TEST(QuietWatchTest, EachQuietSpellIsToldOnceAndALineStartsTheWatchAgain) {
  Engine::Console::SetStandardOutput(false);
  Shell::QuietWatch quiet(30.0);
  EXPECT_FALSE(quiet.JustWentQuiet(0.0));
  EXPECT_FALSE(quiet.JustWentQuiet(29.9));
  EXPECT_TRUE(quiet.JustWentQuiet(30.0));
  EXPECT_FALSE(quiet.JustWentQuiet(90.0));

  Engine::Console::LogWarning("something happened");
  EXPECT_FALSE(quiet.JustWentQuiet(95.0));
  EXPECT_FALSE(quiet.JustWentQuiet(124.9));
  // The new spell counts from 95, the first call after the line, so it ends at 95 + 30.
  EXPECT_TRUE(quiet.JustWentQuiet(125.0));
  Engine::Console::SetStandardOutput(true);
}

}  // namespace
