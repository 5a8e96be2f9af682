#pragma once
// A file opened for reading at any offset: a file on disk, or an entry of an archive held in
// memory. ReadAt keeps no position, so one file may be read from several threads at once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/io/io_result.h"

namespace Engine {

class RandomAccessFile {
 public:
  virtual ~RandomAccessFile() = default;

  // For messages: the path on disk, or the archive and the entry's name.
  virtual const std::string& Name() const = 0;

  // The size when the file was opened.
  virtual std::uint64_t Size() const = 0;

  // Fills `out` from `offset` on and returns the count read, which is short only at the end
  // of the file (0 at or past it).
  virtual IoResult<std::size_t> ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;
};

}  // namespace Engine
