/*
 * Checks that the picker gives out each added id once in random order, answers -1 when it is
 * empty, favours no position and loses its items on the way through the pool. Seeding the
 * generator first makes the draws repeatable.
 */
#include "framework/services/list_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "framework/services/reference_pool.h"
#include "framework/services/utility.h"

using Framework::ListRandom;
using Framework::ReferencePool;
using Framework::Utility;

TEST(ListRandom, DrawsEveryIdOnceThenMinusOne) {
  Utility::Random().SetSeed(5);
  ListRandom picker;
  for (int id : {1, 2, 3}) picker.AddItem(id);
  std::vector<int> drawn{picker.Next(), picker.Next(), picker.Next()};
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(picker.Count(), 0);
  EXPECT_EQ(picker.Next(), -1);
}

TEST(ListRandom, EachPositionIsEquallyLikely) {
  Utility::Random().SetSeed(6);
  std::map<int, int> firsts;
  for (int round = 0; round < 3000; ++round) {
    ListRandom picker;
    for (int id : {1, 2, 3}) picker.AddItem(id);
    ++firsts[picker.Next()];
  }
  for (int id : {1, 2, 3}) {
    // 3000 rounds over three ids give about 1000 firsts each; the margin of 150 is more than five
    // standard deviations (about 26).
    EXPECT_GT(firsts[id], 850) << id;
    EXPECT_LT(firsts[id], 1150) << id;
  }
}

TEST(ListRandom, AReleasedPickerComesBackEmpty) {
  auto pooled = ReferencePool::Acquire<ListRandom>();
  pooled->AddItem(4);
  ReferencePool::Release(std::move(pooled));
  auto again = ReferencePool::Acquire<ListRandom>();
  EXPECT_EQ(again->Next(), -1);
  ReferencePool::Release(std::move(again));
}
