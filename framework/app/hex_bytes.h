#pragma once
// Fixed-size binary values written as hexadecimal text in configuration files (keys, salts).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Framework {

class HexBytes {
 public:
  HexBytes() = delete;

  // The `size` bytes that `text` spells with two hex digits each; nullopt for any other length
  // or a character that is not a hex digit.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text, std::size_t size);
};

}  // namespace Framework
