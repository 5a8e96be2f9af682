/*
 * Keeps weighted ids and picks one by comparing a random draw with a running total. mWeightSum
 * must equal the sum of the listed weights, so adding, removing and clearing update both; Next
 * uses it as the draw's exclusive bound.
 */
#include "framework/services/weight_random.h"

#include <algorithm>

#include "framework/services/utility.h"

ENGINE_REGISTER(Framework::WeightRandom, "Framework.WeightRandom", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())

namespace Framework {

void WeightRandom::AddItem(std::int32_t id, std::int32_t weight) {
  mItems.push_back({id, weight});
  mWeightSum += weight;
}

void WeightRandom::RemoveItem(std::int32_t id) {
  std::erase_if(mItems, [&](const RandomItem& item) {
    if (item.Id != id) return false;
    mWeightSum -= item.Weight;
    return true;
  });
}

std::int32_t WeightRandom::Next() const {
  if (mItems.empty() || mWeightSum <= 0) return -1;
  const std::int64_t draw = Utility::Random().RangeLong(0, mWeightSum);
  std::int64_t total = 0;
  for (const RandomItem& item : mItems) {
    total += item.Weight;
    // With weights 3 and 1, draws 0 to 2 pick the first item and 3 the second.
    if (total > draw) return item.Id;
  }
  return -1;
}

void WeightRandom::Clear() {
  mItems.clear();
  mWeightSum = 0;
}

}  // namespace Framework
