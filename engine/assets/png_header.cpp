// A PNG file starts with an 8-byte signature, then the IHDR chunk: a 4-byte big-endian length
// (13), the type "IHDR", width and height as 4-byte big-endian numbers, five one-byte fields,
// and a CRC-32 over type and data.

#include "engine/assets/detail/png_header.h"

#include "engine/assets/asset_format_error.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace Engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kIhdrLength = 13;
constexpr std::size_t kTypeOffset = 12;
constexpr std::size_t kDataOffset = 16;
constexpr std::size_t kCrcOffset = kDataOffset + kIhdrLength;
constexpr std::size_t kHeaderEnd = kCrcOffset + 4;
constexpr std::uint32_t kMaxDimension = 0x7fffffff;

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
         std::uint32_t{bytes[offset + 2]} << 8 | std::uint32_t{bytes[offset + 3]};
}

}  // namespace

PngHeader PngHeader::Read(std::span<const std::uint8_t> bytes, const std::string& source) {
  if (bytes.size() < kHeaderEnd ||
      !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    throw AssetFormatError(source, "not a PNG image");
  }
  if (BigEndian(bytes, 8) != kIhdrLength ||
      !std::equal(bytes.begin() + kTypeOffset, bytes.begin() + kDataOffset, "IHDR")) {
    throw AssetFormatError(source, "PNG image without an IHDR chunk first");
  }
  const uLong crc = crc32(0L, bytes.data() + kTypeOffset, 4 + kIhdrLength);
  if (crc != BigEndian(bytes, kCrcOffset)) throw AssetFormatError(source, "PNG IHDR chunk with a wrong CRC");
  PngHeader header{BigEndian(bytes, kDataOffset), BigEndian(bytes, kDataOffset + 4)};
  if (header.width == 0 || header.height == 0 || header.width > kMaxDimension ||
      header.height > kMaxDimension) {
    throw AssetFormatError(source, "PNG image with a width or height out of range");
  }
  return header;
}

}  // namespace Engine
