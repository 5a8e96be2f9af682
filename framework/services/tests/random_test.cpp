/*
 * Checks the generator's contract: equal seeds repeat a sequence, ranges include their minimum and
 * exclude their maximum, reversed integer bounds throw, and draws are spread evenly. The
 * statistical checks use fixed seeds and wide margins, so they give the same result on each run.
 */
#include "framework/services/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <vector>

using Framework::Random;

namespace {

Random Seeded(std::int32_t seed) {
  Random random;
  random.SetSeed(seed);
  return random;
}

// Mixes four kinds of draw, so comparing two results also shows that the kinds advance the
// generator in the same way. A 32-bit int fits a double exactly.
std::vector<double> Draws(Random& random) {
  std::vector<double> draws;
  for (int i = 0; i < 8; ++i) {
    draws.push_back(random.NextInt());
    draws.push_back(random.RangeInt(-100, 100));
    draws.push_back(random.NextDouble());
    draws.push_back(random.RangeFloat(2.0f, 3.0f));
  }
  return draws;
}

}  // namespace

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a = Seeded(42);
  Random b = Seeded(7);
  b.SetSeed(42);
  EXPECT_EQ(Draws(a), Draws(b));
  Random c = Seeded(43);
  // The first comparison advanced this generator, so it is seeded again to start from the
  // beginning.
  a.SetSeed(42);
  EXPECT_NE(Draws(a), Draws(c));
}

TEST(Random, IntRangesAreHalfOpenAndCoverEveryValue) {
  Random random = Seeded(1);
  std::set<std::int32_t> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::int32_t value = random.RangeInt(-3, 3);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 6u);
  // Equal bounds give the minimum instead of an error; only a maximum below the minimum throws.
  EXPECT_EQ(random.RangeInt(5, 5), 5);

  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 100; ++i) {
    // The width of this range is 2^32 - 1, which does not fit in a signed 32-bit int.
    const std::int32_t wide = random.RangeInt(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
    negative = negative || wide < 0;
    positive = positive || wide > 0;
    const std::int32_t next = random.NextInt();
    ASSERT_GE(next, 0);
    ASSERT_LT(next, INT_MAX);
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, AnEmptyRangeIsAnArgumentError) {
  Random random = Seeded(1);
  EXPECT_THROW(random.RangeInt(4, 3), std::invalid_argument);
  EXPECT_THROW(random.RangeLong(INT64_MAX, INT64_MIN), std::invalid_argument);
}

TEST(Random, BoundedDrawsAreNotBiasedTowardSmallValues) {
  // A plain modulo of 64 random bits by 3 * 2^62 puts half of all draws below 2^62.
  Random random = Seeded(9);
  const std::int64_t min = INT64_MIN;
  const std::int64_t max = std::int64_t{1} << 62;     // min + 3 * 2^62
  const std::int64_t low = -(std::int64_t{1} << 62);  // min + 2^62
  int below = 0;
  for (int i = 0; i < 3000; ++i) below += random.RangeLong(min, max) < low ? 1 : 0;
  // The cut is at one third of the range, so about 1000 of 3000 draws fall below it; the plain
  // modulo would give about 1500.
  EXPECT_GT(below, 850);
  EXPECT_LT(below, 1150);
}

TEST(Random, FloatingRangesNeverReachTheirMaximum) {
  Random random = Seeded(3);
  const float minF = 1.0f;
  // The maximum is the very next float, so the minimum is the only value in the range. A result
  // that rounded up would show at once.
  const float maxF = std::nextafter(1.0f, 2.0f);
  const double maxD = std::nextafter(1.0, 2.0);
  double sum = 0;
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(random.RangeFloat(minF, maxF), minF);
    ASSERT_EQ(random.RangeDouble(1.0, maxD), 1.0);
    const double unit = random.NextDouble();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
    ASSERT_LT(random.NextFloat(), 1.0f);
    sum += unit;
  }
  EXPECT_NEAR(sum / 2000, 0.5, 0.05);
  EXPECT_EQ(random.RangeDouble(5.0, 5.0), 5.0);
}

TEST(Random, NextBytesFillsEveryByteOfAnOddLengthBuffer) {
  Random a = Seeded(11);
  Random b = Seeded(11);
  // 13 bytes are one full 8-byte word and a tail of 5.
  std::vector<std::uint8_t> first(13, 0);
  std::vector<std::uint8_t> second(13, 0);
  a.NextBytes(first);
  b.NextBytes(second);
  EXPECT_EQ(first, second);
  std::vector<std::uint8_t> tails(5, 0);
  for (int i = 0; i < 20; ++i) {
    a.NextBytes(first);
    // ORs the tail bytes of 20 fills together. A random bit stays zero through all of them with a
    // chance of only 2^-20, while a tail that is never filled stays zero.
    for (std::size_t k = 0; k < tails.size(); ++k) tails[k] |= first[8 + k];
  }
  EXPECT_EQ(tails, std::vector<std::uint8_t>(5, 0xFF)) << "the last partial word is random too";
}
