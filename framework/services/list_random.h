#pragma once
// Draws ids without replacement, uniformly, from the shared random source. Poolable.
//
//   picker.AddItem(1); picker.AddItem(2); picker.AddItem(3);
//   picker.Next(); picker.Next(); picker.Next();  // 1, 2 and 3 in some order
//   picker.Next();                                // -1

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "framework/services/i_reference.h"

namespace Framework {

class ListRandom : public Engine::Object, public IReference {
  ENGINE_OBJECT(ListRandom)

 public:
  void AddItem(std::int32_t id) { mIds.push_back(id); }
  std::int32_t Count() const { return static_cast<std::int32_t>(mIds.size()); }

  // Removes and returns an id at a uniformly drawn position; -1 when empty.
  std::int32_t Next();

  void Clear() override { mIds.clear(); }

 private:
  std::vector<std::int32_t> mIds;
};

}  // namespace Framework
