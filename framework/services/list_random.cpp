/*
 * Draws an id by position and erases it, which keeps the others in order at a cost linear in the
 * list's length.
 */
#include "framework/services/list_random.h"

#include "framework/services/utility.h"

ENGINE_REGISTER(Framework::ListRandom, "Framework.ListRandom", Framework,
                .Base<Engine::Object>().Implements<Framework::IReference>())

namespace Framework {

std::int32_t ListRandom::Next() {
  if (mIds.empty()) return -1;
  // The upper end is exclusive: 3 ids give positions 0 to 2.
  const auto position = mIds.begin() + Utility::Random().RangeInt(0, Count());
  const std::int32_t id = *position;
  mIds.erase(position);
  return id;
}

}  // namespace Framework
