#pragma once
// Space around a grid, in whole UI units.

#include <cstdint>

namespace Engine {
template <class T>
class RecordFields;
}

namespace Game {

struct RectOffset {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t top = 0;
  std::int32_t bottom = 0;

  static void Fields(Engine::RecordFields<RectOffset>& fields);
};

}  // namespace Game
