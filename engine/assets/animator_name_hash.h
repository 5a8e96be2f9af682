#pragma once
// The id of an animator state or parameter name: 32-bit FNV-1a over the name's UTF-8 bytes,
// read as a signed 32-bit integer (two's complement). Scripts, controllers and the pack tool's
// collision check all use this one function, so an id computed anywhere finds the same state.

#include <cstdint>
#include <string_view>

namespace Engine {

constexpr std::int32_t AnimatorNameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char byte : name) {
    hash ^= static_cast<std::uint8_t>(byte);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

}  // namespace Engine
