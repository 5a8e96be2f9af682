/*
 * Turns hex text of a known length into bytes by way of libsodium.
 */
#include "framework/app/hex_bytes.h"

#include <sodium.h>

namespace Framework {

std::optional<std::vector<std::uint8_t>> HexBytes::Decode(std::string_view text, std::size_t size) {
  if (text.size() != size * 2) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  std::size_t written = 0;
  const char* end = nullptr;
  // With an end pointer given, sodium_hex2bin can succeed after stopping at a non-hex character,
  // so the count and the end position are checked too.
  if (sodium_hex2bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &written,
                     &end) != 0 ||
      written != size || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace Framework
