/*
 * Tests weighted random picking by drawing many times and counting how often each id comes up. The
 * generator shared through Utility is reseeded before each test, so the counts repeat from run to
 * run. Besides proportions, the cases cover weights that leave nothing to pick, where the result
 * is -1, removal, very large sums and reuse through the reference pool.
 */
#include "framework/services/weight_random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <utility>
#include <vector>

#include "framework/services/reference_pool.h"
#include "framework/services/utility.h"

using Framework::ReferencePool;
using Framework::Utility;
using Framework::WeightRandom;

namespace {

// An id that is never drawn gets no key, so comparing whole maps also proves that nothing else
// came up. A failed pick is counted under -1.
std::map<int, int> Tally(const WeightRandom& picker, int draws) {
  std::map<int, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[picker.Next()];
  return counts;
}

class WeightRandomTest : public ::testing::Test {
 protected:
  void SetUp() override { Utility::Random().SetSeed(2024); }

  WeightRandom picker;
};

}  // namespace

TEST_F(WeightRandomTest, PicksInProportionToTheWeights) {
  picker.AddItem(1, 3);
  picker.AddItem(2, 1);
  // Weights 3 and 1 give id 1 three quarters of the draws, 3000 of 4000; the bounds allow 200
  // either way.
  const auto counts = Tally(picker, 4000);
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_GT(counts.at(1), 2800);
  EXPECT_LT(counts.at(1), 3200);
  EXPECT_EQ(picker.Count(), 2) << "a pick leaves the item in place";
}

TEST_F(WeightRandomTest, OnlyTheItemsThatCanWinAreEverPicked) {
  // What matters is the sum as well as the single weights: 5 and -9 add up to -4, so nothing wins,
  // while -5 and 10 leave 5 and id 2 takes every draw.
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> items;
    std::map<int, int> expected;
  } cases[] = {
      {"zero weight", {{1, 0}, {2, 5}}, {{2, 500}}},
      {"empty", {}, {{-1, 500}}},
      {"all zero", {{1, 0}, {2, 0}}, {{-1, 500}}},
      {"negative total", {{1, 5}, {2, -9}}, {{-1, 500}}},
      {"negative weight first", {{1, -5}, {2, 10}}, {{2, 500}}},
  };
  for (const auto& c : cases) {
    WeightRandom local;
    for (auto [id, weight] : c.items) local.AddItem(id, weight);
    EXPECT_EQ(Tally(local, 500), c.expected) << c.name;
  }
}

TEST_F(WeightRandomTest, RemoveItemTakesEveryPairOfTheIdAndItsWeight) {
  // Id 1 is added twice on purpose. If its weight of 10 stayed in the sum after removal, some of
  // the 300 draws would miss id 2.
  picker.AddItem(1, 5);
  picker.AddItem(2, 5);
  picker.AddItem(1, 5);
  picker.RemoveItem(1);
  EXPECT_EQ(picker.Count(), 1);
  EXPECT_EQ(Tally(picker, 300), (std::map<int, int>{{2, 300}}));
  picker.RemoveItem(2);
  EXPECT_EQ(picker.Next(), -1);
}

TEST_F(WeightRandomTest, WeightsWhoseSumExceedsAnIntDoNotOverflow) {
  // The sum is about 6.4 billion, beyond 32 bits; a wrapped sum could turn negative and show up as
  // -1.
  picker.AddItem(1, INT_MAX);
  picker.AddItem(2, INT_MAX);
  picker.AddItem(3, INT_MAX);
  const auto counts = Tally(picker, 600);
  EXPECT_EQ(counts.size(), 3u);
  EXPECT_FALSE(counts.contains(-1));
}

TEST_F(WeightRandomTest, AReleasedPickerComesBackEmpty) {
  auto pooled = ReferencePool::Acquire<WeightRandom>();
  pooled->AddItem(7, 1);
  ReferencePool::Release(std::move(pooled));
  auto again = ReferencePool::Acquire<WeightRandom>();
  EXPECT_EQ(again->Count(), 0);
  EXPECT_EQ(again->Next(), -1);
  again->AddItem(3, 1);
  EXPECT_EQ(again->Next(), 3) << "the weight sum restarted from zero";
  ReferencePool::Release(std::move(again));
}
