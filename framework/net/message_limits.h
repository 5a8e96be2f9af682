#pragma once
// Bounds on what a reader accepts from outside, so that a hostile or broken reply costs a
// parse error rather than memory or stack.

#include <cstddef>

namespace Framework {

struct MessageLimits {
  // The largest encoded message read from a byte array.
  static constexpr std::size_t kMaxMessageBytes = 16 * 1024 * 1024;
  // Nested messages and groups inside unknown fields count alike.
  static constexpr int kMaxNestingDepth = 32;
};

}  // namespace Framework
