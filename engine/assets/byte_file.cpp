/*
 * Serves random-access reads from bytes held in memory.
 */
#include "engine/assets/byte_file.h"

#include <algorithm>
#include <cstring>

namespace Engine {

IoResult<std::size_t> ByteFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  if (offset >= mBytes.size()) return std::size_t{0};
  // With 10 bytes held, offset 8 and a 4-byte span, 2 are copied; the check above keeps the
  // subtraction from wrapping.
  const std::size_t count = std::min<std::uint64_t>(out.size(), mBytes.size() - offset);
  std::memcpy(out.data(), mBytes.data() + offset, count);
  return count;
}

}  // namespace Engine
