#pragma once
// Bytes as text.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/type_builder.h"
#include "framework/services/utility.h"

namespace Framework {

class Utility::Bytes {
  ENGINE_TYPE(Bytes)

 public:
  Bytes() = delete;

  // Every byte formatted with the number format `format` ("x2", "D3"), concatenated. A malformed
  // format raises FrameworkException.
  static std::string ToStr(std::span<const std::uint8_t> bytes, std::string_view format);
  // Two lowercase hexadecimal digits per byte, as ToStr with "x2".
  static std::string ToHexStr(std::span<const std::uint8_t> bytes);
};

}  // namespace Framework
