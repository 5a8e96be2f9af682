#pragma once
// Byte arrays written as hex in tests ("0a 00"), and a way to start from an empty pool.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "framework/net/msg_helper.h"

namespace NetTests {

inline Engine::Bytes Hex(std::string_view text) {
  Engine::Bytes bytes;
  int high = -1;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  return bytes;
}

// Takes every free object of the class out of the pool and keeps it, so that a test sees only
// the objects it frees itself.
template <class T>
class EmptyPool {
 public:
  EmptyPool() {
    while (Framework::MsgHelper::FreeCount(T::StaticType()) > 0) {
      mHeld.push_back(Framework::MsgHelper::Acquire<T>());
    }
  }

 private:
  std::vector<std::shared_ptr<T>> mHeld;
};

}  // namespace NetTests
