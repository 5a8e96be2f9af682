#include "framework/host/script_list.h"

#include <algorithm>
#include <iterator>
#include <utility>

ENGINE_REGISTER(Framework::ScriptList, "Framework.ScriptList", Framework, .AsStatic())

namespace Framework {

// A bottom-up merge sort of our own: the standard sorts assume a consistent comparison and may
// step outside the range when it is not, while every index here is bounded by the run limits.
ScriptList::Items ScriptList::Sort(Items items, const ScriptComparison& comparison) {
  const std::size_t count = items.size();
  Items merged(count);
  for (std::size_t width = 1; width < count; width *= 2) {
    for (std::size_t low = 0; low < count; low += 2 * width) {
      const std::size_t middle = std::min(low + width, count);
      const std::size_t high = std::min(low + 2 * width, count);
      std::size_t left = low;
      std::size_t right = middle;
      std::size_t out = low;
      while (left < middle && right < high) {
        // The right item goes first only when strictly before, which keeps the sort stable.
        const bool rightFirst = comparison(items[right], items[left]) < 0;
        merged[out++] = std::move(items[rightFirst ? right++ : left++]);
      }
      while (left < middle) merged[out++] = std::move(items[left++]);
      while (right < high) merged[out++] = std::move(items[right++]);
    }
    items.swap(merged);
  }
  return items;
}

ScriptList::Items ScriptList::FindAll(const Items& items, const ScriptPredicate& predicate) {
  Items found;
  std::copy_if(items.begin(), items.end(), std::back_inserter(found), predicate);
  return found;
}

}  // namespace Framework
