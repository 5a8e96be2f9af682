#pragma once
// What the version server tells the client to do.

#include <cstdint>

namespace Framework {

enum class EUpdateType : std::int32_t {
  None = 0,
  HotUpdate = 1,
  ForceUpgradeApp = 2,
  UpgradeApp = 3,
};

}  // namespace Framework
