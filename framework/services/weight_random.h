#pragma once
// Picks ids with probability in proportion to their weights, from the shared random source.
// Poolable: ReferencePool::Acquire<WeightRandom>() and Release when done.
//
//   picker.AddItem(1, 3);
//   picker.AddItem(2, 1);
//   int id = picker.Next();  // 1 three times as often as 2

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "framework/services/i_reference.h"
#include "framework/services/random_item.h"

namespace Framework {

class WeightRandom : public Engine::Object, public IReference {
  ENGINE_OBJECT(WeightRandom)

 public:
  // Ids may repeat; weights are not checked. An item of weight 0 is never picked.
  void AddItem(std::int32_t id, std::int32_t weight);
  // Removes every item with that id.
  void RemoveItem(std::int32_t id);
  std::int32_t Count() const { return static_cast<std::int32_t>(mItems.size()); }

  // The id of the item whose share of the running weight total holds a uniform draw below the
  // weight sum; the item stays. -1 when there are no items or no positive total to draw from.
  std::int32_t Next() const;

  void Clear() override;

 private:
  std::vector<RandomItem> mItems;
  // Wider than a weight: the sum of many large weights must not overflow.
  std::int64_t mWeightSum = 0;
};

}  // namespace Framework
