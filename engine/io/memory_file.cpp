/*
 * Copies the requested range out of the held bytes, cut short where they end.
 */
#include "engine/io/memory_file.h"

#include <algorithm>

namespace Engine {

IoResult<std::size_t> MemoryFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  // Must precede the subtraction below, which would wrap to a huge count for an offset past the
  // end.
  if (offset >= mBytes.size()) return std::size_t{0};
  std::size_t count = std::min<std::size_t>(out.size(), mBytes.size() - offset);
  std::copy_n(mBytes.begin() + static_cast<std::ptrdiff_t>(offset), count, out.begin());
  return count;
}

}  // namespace Engine
