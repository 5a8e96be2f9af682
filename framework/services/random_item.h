#pragma once
// One entry of a weighted picker.

#include <cstdint>

namespace Framework {

struct RandomItem {
  std::int32_t Id = 0;
  std::int32_t Weight = 0;

  friend bool operator==(const RandomItem&, const RandomItem&) = default;
};

}  // namespace Framework
