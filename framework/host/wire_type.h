#pragma once
// The wire types of the protocol-buffer encoding, the low three bits of a tag.

#include <cstdint>

namespace Framework {

enum class WireType : std::uint32_t {
  Varint = 0,
  Fixed64 = 1,
  LengthDelimited = 2,
  StartGroup = 3,
  EndGroup = 4,
  Fixed32 = 5,
};

}  // namespace Framework
