/*
 * Turns a span of bytes into one string, either through the engine's number formatter or through a
 * fixed table of hexadecimal digits.
 */
#include "framework/services/utility_bytes.h"

#include <exception>

#include "engine/core/format.h"
#include "framework/core/framework_exception.h"

ENGINE_REGISTER(Framework::Utility::Bytes, "Framework.Utility.Bytes", Framework, .AsStatic())

namespace Framework {

std::string Utility::Bytes::ToStr(std::span<const std::uint8_t> bytes, std::string_view format) {
  std::string text;
  try {
    // With no bytes the formatter is not called at all, so even a malformed format then gives an
    // empty string.
    for (std::uint8_t byte : bytes) text.append(Engine::FormatValue(Engine::Value(byte), format));
  } catch (const Engine::FormatError& error) {
    throw FrameworkException(error.what(), std::current_exception());
  }
  return text;
}

std::string Utility::Bytes::ToHexStr(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    // High half first: 0xAF gives "a", then "f".
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xF]);
  }
  return text;
}

}  // namespace Framework
