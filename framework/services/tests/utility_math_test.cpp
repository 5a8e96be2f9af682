/*
 * Checks the math helpers: random sequences, Bezier curves, clamping, small numeric tests and
 * conversions to vectors. Random results cannot be compared directly, so they are sorted and
 * matched against a run of consecutive numbers, or tested for distinctness, bounds and spread. The
 * other helpers are compared with worked values, most of them in tables.
 */
#include "framework/services/utility_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <glm/vec3.hpp>
#include <numeric>
#include <set>
#include <stdexcept>
#include <vector>

using Math = Framework::Utility::Math;

namespace {

// Takes a copy, so a temporary result can be passed in and its random order removed before
// comparing.
std::vector<std::int32_t> Sorted(std::vector<std::int32_t> values) {
  std::sort(values.begin(), values.end());
  return values;
}

// Gives count consecutive values from first: Iota(10, 5) is 10 to 14.
std::vector<std::int32_t> Iota(std::int32_t first, std::int32_t count) {
  std::vector<std::int32_t> values(static_cast<std::size_t>(count));
  std::iota(values.begin(), values.end(), first);
  return values;
}

// Compares with a tolerance because sines and cosines of right angles leave tiny remainders
// instead of exact zeros.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6f);
  EXPECT_NEAR(actual.y, expected.y, 1e-6f);
  EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

}  // namespace

TEST(UtilityMath, PermutationsHoldEveryIndexOnce) {
  for (std::int32_t total : {0, 1, 5, 100}) {
    EXPECT_EQ(Sorted(Math::GetRandomSequence(total)), Iota(0, total)) << total;
  }
  EXPECT_THROW(Math::GetRandomSequence(-1), std::invalid_argument);
}

TEST(UtilityMath, PermutationsPutEachValueAnywhere) {
  // Clock-seeded by design; the bounds are eight standard deviations wide.
  std::vector<int> placesOfZero(5, 0);
  // Zero should land in each of the five places about 200 times, with a standard deviation near
  // 12.6. A shuffle that left it in one place would count 1000 there.
  for (int round = 0; round < 1000; ++round) {
    const auto sequence = Math::GetRandomSequence(5);
    ++placesOfZero[static_cast<std::size_t>(std::find(sequence.begin(), sequence.end(), 0) -
                                            sequence.begin())];
  }
  for (int count : placesOfZero) {
    EXPECT_GT(count, 100);
    EXPECT_LT(count, 300);
  }
}

TEST(UtilityMath, RangeSequencesAreDistinctValuesInsideTheRange) {
  // The arguments are count, minimum and maximum, both ends included: five values from 10 to 14
  // use up the range.
  EXPECT_EQ(Sorted(Math::GetRandomSequence(5, 10, 14)), Iota(10, 5));
  // Ranges touching the ends of int catch arithmetic that steps past them, such as maximum + 1.
  EXPECT_EQ(Sorted(Math::GetRandomSequence(2, INT_MAX - 1, INT_MAX)),
            (std::vector<std::int32_t>{INT_MAX - 1, INT_MAX}));
  EXPECT_EQ(Sorted(Math::GetRandomSequence(2, INT_MIN, INT_MIN + 1)),
            (std::vector<std::int32_t>{INT_MIN, INT_MIN + 1}));
  // Asking for nothing succeeds even with a reversed range; asking for one value from the same
  // range throws.
  EXPECT_TRUE(Math::GetRandomSequence(0, 5, 1).empty());

  const auto some = Math::GetRandomSequence(50, -20, 1000);
  EXPECT_EQ(std::set<std::int32_t>(some.begin(), some.end()).size(), 50u);
  for (std::int32_t value : some) {
    EXPECT_GE(value, -20);
    EXPECT_LE(value, 1000);
  }
}

TEST(UtilityMath, ARangeSequenceThatCannotBeDrawnIsRefused) {
  // The range holds only five values, so six distinct ones cannot be drawn.
  EXPECT_THROW(Math::GetRandomSequence(6, 10, 14), std::invalid_argument);
  EXPECT_THROW(Math::GetRandomSequence(1, 5, 1), std::invalid_argument);
  EXPECT_THROW(Math::GetRandomSequence(-1, 0, 5), std::invalid_argument);
}

TEST(UtilityMath, BezierCurvesFollowTheirPolynomialsBeyondTheEnds) {
  // The quadratic curve ignores p3. At t = 2 with only p2 = 1, it gives t² = 4 and the cubic gives
  // 3(1 - t)t² = -12, so t is not clamped to 0..1.
  const struct {
    float p0, p1, p2, p3, t, quadratic, cubic;
  } cases[] = {
      {0, 10, 20, 30, 0.0f, 0, 0},      {0, 10, 20, 30, 1.0f, 20, 30},
      {0, 10, 20, 30, 0.5f, 10, 15},    {0, 0, 1, 1, 0.5f, 0.25f, 0.5f},
      {0, 0, 1, 0, 2.0f, 4.0f, -12.0f}, {0, 0, 0, 1, -1.0f, 0.0f, -1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Math::QuadraticBezierLerp(c.p0, c.p1, c.p2, c.t), c.quadratic) << c.t;
    EXPECT_FLOAT_EQ(Math::CubicBezierLerp(c.p0, c.p1, c.p2, c.p3, c.t), c.cubic) << c.t;
  }
  const glm::vec3 a(0, 1, 2), b(4, 5, 6), c(8, 9, 10), d(-3, 0, 3);
  for (float t : {0.25f, 1.5f}) {
    const glm::vec3 quadratic = Math::QuadraticBezierLerp(a, b, c, t);
    const glm::vec3 cubic = Math::CubicBezierLerp(a, b, c, d, t);
    // The vector forms must agree with the scalar ones in each component.
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(quadratic[i], Math::QuadraticBezierLerp(a[i], b[i], c[i], t));
      EXPECT_FLOAT_EQ(cubic[i], Math::CubicBezierLerp(a[i], b[i], c[i], d[i], t));
    }
  }
}

TEST(UtilityMath, ClampLetsTheMaximumWinOverTheMinimum) {
  // With the bounds reversed, as in (5, 10, 0), the result is the maximum, 0, whichever side the
  // value lies on.
  const struct {
    std::int64_t value, min, max, expected;
  } cases[] = {
      {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10},
      {5, 10, 0, 0}, {-5, 10, 0, 0}, {INT64_MIN, INT64_MIN + 1, INT64_MAX, INT64_MIN + 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Math::Clamp(c.value, c.min, c.max), c.expected) << c.value << " " << c.min;
  }
}

TEST(UtilityMath, NumericHelpers) {
  EXPECT_FLOAT_EQ(Math::Frac(1.25f), 0.25f);
  // The fraction keeps the sign of its input: -1.25 gives -0.25, not the 0.75 that rounding down
  // would leave.
  EXPECT_FLOAT_EQ(Math::Frac(-1.25f), -0.25f);
  EXPECT_FLOAT_EQ(Math::Frac(3.0f), 0.0f);
  EXPECT_FLOAT_EQ(Math::Frac(0.5f), 0.5f);

  for (std::int64_t yes :
       {std::int64_t{1}, std::int64_t{2}, std::int64_t{64}, std::int64_t{1} << 62}) {
    EXPECT_TRUE(Math::IsPowerOfTwo(yes)) << yes;
  }
  // Zero and INT64_MIN are the traps for bit tests: one has no bit set, the other a single bit but
  // a negative value.
  for (std::int64_t no : {std::int64_t{0}, std::int64_t{3}, std::int64_t{-2}, INT64_MIN}) {
    EXPECT_FALSE(Math::IsPowerOfTwo(no)) << no;
  }
}

// Angles are in degrees and the result is (sin, 0, cos): 0 looks along +z and 90 along +x.
TEST(UtilityMath, YawTurnsForwardAboutTheUpAxis) {
  ExpectNear(Math::YawToDir(0), {0, 0, 1});
  ExpectNear(Math::YawToDir(90), {1, 0, 0});
  ExpectNear(Math::YawToDir(180), {0, 0, -1});
  ExpectNear(Math::YawToDir(-90), {-1, 0, 0});
  ExpectNear(Math::YawToDir(45), {0.70710678f, 0, 0.70710678f});
}

TEST(UtilityMath, OnlyThreeElementArraysBecomeVectors) {
  EXPECT_EQ(Math::ArrayToVector3(std::vector<float>{1, 2, 3}), glm::vec3(1, 2, 3));
  EXPECT_EQ(Math::ArrayToVector3(std::vector<double>{1.5, -2, 3}), glm::vec3(1.5f, -2, 3));
  EXPECT_EQ(Math::ArrayToVector3(std::vector<std::int32_t>{4, 5, 6}), glm::vec3(4, 5, 6));
  // A wrong length gives the zero vector instead of an exception, so a caller cannot tell it from
  // an array of three zeros.
  EXPECT_EQ(Math::ArrayToVector3(std::vector<float>{1, 2}), glm::vec3(0));
  EXPECT_EQ(Math::ArrayToVector3(std::vector<std::int32_t>{1, 2, 3, 4}), glm::vec3(0));
  EXPECT_EQ(Math::ArrayToVector3(std::vector<double>{}), glm::vec3(0));
}
