#pragma once
// A decoded image: 8-bit RGBA pixels with straight alpha, rows from the top, four bytes a pixel.
// Decode reads any PNG (every colour type and depth, interlaced or not, with transparency) and
// refuses one whose stream is damaged or that is larger than kMaxSide on a side; Encode writes
// an RGBA PNG.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct PngImage {
  static constexpr std::uint32_t kMaxSide = 8192;

  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;

  // Nothing, with the reason in *error, when the bytes are not a whole, sound PNG.
  static std::optional<PngImage> Decode(std::span<const std::uint8_t> png, std::string* error);
  // The PNG file; nothing, with the reason in *error, for an empty or inconsistent image.
  std::optional<std::vector<std::uint8_t>> Encode(std::string* error) const;
};

}  // namespace Engine
