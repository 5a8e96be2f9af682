#pragma once
// The state of a version at the version server. Only Review changes what the client does: the
// hot update fetches nothing while the version is under review.

#include <cstdint>

namespace Framework {

enum class EVersionStatus : std::int32_t {
  Create = 0,
  Test = 1,
  Review = 2,
  Online = 3,
};

}  // namespace Framework
