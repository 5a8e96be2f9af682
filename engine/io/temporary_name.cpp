/*
 * Builds and recognises the names of temporary files: a dot, the file name, the marker and 16
 * lowercase hex digits. The two functions must agree on this format, or leftovers would no longer
 * be recognised.
 */
#include "engine/io/detail/temporary_name.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace Engine {
namespace {

constexpr std::string_view kMarker = ".tmp-";
constexpr std::size_t kDigits = 16;

std::uint64_t RandomNumber() {
  // One generator per thread needs no lock; each is seeded once, on first use.
  thread_local std::mt19937_64 generator(std::random_device{}());
  return generator();
}

}  // namespace

std::string TemporaryNameFor(std::string_view fileName) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = "." + std::string(fileName) + std::string(kMarker);
  std::uint64_t number = RandomNumber();
  // Takes four bits per digit, lowest first, so 16 digits use up the whole 64-bit number.
  for (std::size_t i = 0; i < kDigits; ++i, number >>= 4) name += kHex[number & 0xf];
  return name;
}

bool IsTemporaryName(std::string_view fileName) {
  // The shortest match is 1 + 5 + 16 = 22 characters; the check also keeps the substr offsets
  // below from wrapping around.
  if (fileName.size() < 1 + kMarker.size() + kDigits || fileName.front() != '.') return false;
  std::string_view digits = fileName.substr(fileName.size() - kDigits);
  std::string_view marker =
      fileName.substr(fileName.size() - kDigits - kMarker.size(), kMarker.size());
  return marker == kMarker && std::all_of(digits.begin(), digits.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace Engine
