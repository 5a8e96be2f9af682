#pragma once
// Internal: finds the values filed under any prefix of a name. Values are kept per prefix in a
// hash map, and the distinct prefix lengths in a sorted list, so a look-up costs one hash probe
// per distinct length instead of one test per filed value.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Pack {

class PrefixIndex {
 public:
  void Add(std::string prefix, std::size_t value);

  // The values filed under a prefix of `name` (the empty prefix included), ascending, each once.
  std::vector<std::size_t> Find(std::string_view name) const;

 private:
  std::unordered_map<std::string, std::vector<std::size_t>> mByPrefix;
  std::vector<std::size_t> mLengths;
};

}  // namespace Pack
