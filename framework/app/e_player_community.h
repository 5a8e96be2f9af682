#pragma once
// The player community that the app links to; configuration files give it as its integer value.

#include <cstdint>

namespace Framework {

enum class EPlayerCommunity : std::int32_t {
  QQGroup = 0,
  Discord = 1,
};

}  // namespace Framework
