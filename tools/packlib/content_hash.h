#pragma once
// The fingerprint of a file in the file lists, lowercase hex BLAKE2b-256; also what the tests of
// other modules check installed files against.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace Pack {

class ContentHash {
 public:
  static std::string Of(std::span<const std::uint8_t> bytes);
  // Reads the file in pieces; nothing when it cannot be read.
  static std::optional<std::string> OfFile(const std::filesystem::path& path);
};

}  // namespace Pack
