#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// What a bundle may hold; a bundle beyond these is refused when it is opened or written.
struct BundleLimits {
  static constexpr std::uint64_t kMaxEntrySize = std::uint64_t{64} << 20;  // once inflated
  static constexpr std::size_t kMaxEntries = 65536;
  static constexpr std::size_t kMaxNameLength = 1024;
};

}  // namespace Engine
