#pragma once
// Internal: the size of a PNG image, read from its IHDR chunk without decoding the image.

#include <cstdint>
#include <span>

#include "engine/assets/field_read_context.h"

namespace Engine {

struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  // Checks the signature and the IHDR chunk (length, CRC, size); fails through `context`.
  static PngHeader Read(std::span<const std::uint8_t> bytes, const FieldReadContext& context);
};

}  // namespace Engine
