#pragma once
// An enumeration as the script sees it: a table of integers under its full name.

#include <cstdint>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine::Script {

struct EnumBinding {
  std::string fullName;
  std::type_index type;
  std::vector<std::pair<std::string, std::int64_t>> values;
};

}  // namespace Engine::Script
