/*
 * Reads a regular file at given offsets through one descriptor held for the object's life. Open
 * takes the size once, through Disk::OpenFile.
 */
#include "engine/io/detail/posix_file.h"

#include <unistd.h>

#include <cerrno>

#include "engine/io/detail/disk.h"

namespace Engine {

IoResult<std::shared_ptr<const RandomAccessFile>> PosixFile::Open(const std::filesystem::path& path,
                                                                  std::string name) {
  std::uint64_t size = 0;
  IoResult<UniqueFd> fd = Disk::OpenFile(path, name, size);
  if (!fd) return fd.Error();
  return std::shared_ptr<const RandomAccessFile>(
      std::make_shared<PosixFile>(std::move(*fd), size, std::move(name)));
}

IoResult<std::size_t> PosixFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  std::size_t used = 0;
  while (used < out.size()) {
    // pread leaves the descriptor's position alone, so concurrent calls do not disturb each other.
    // It may return less than asked, hence the loop.
    ssize_t count =
        ::pread(mFd.Get(), out.data() + used, out.size() - used, static_cast<off_t>(offset + used));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Disk::FromErrno(errno, "cannot read", mName);
    // End of file: the count so far is returned as a success.
    if (count == 0) break;
    used += static_cast<std::size_t>(count);
  }
  return used;
}

}  // namespace Engine
