#pragma once
// Internal: the size of a PNG image, read from its IHDR chunk without decoding the image.

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  // Checks the signature and the IHDR chunk (length, CRC, size); throws AssetFormatError
  // naming `source`.
  static PngHeader Read(std::span<const std::uint8_t> bytes, const std::string& source);
};

}  // namespace Engine
