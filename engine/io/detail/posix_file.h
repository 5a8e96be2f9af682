/*
 * Pairs an owned descriptor with the size and name given when it was opened. Each read carries its
 * own offset, so readers share no file position.
 */
#pragma once
// Internal to engine_io: a RandomAccessFile over an open file on disk, read with pread.

#include <filesystem>
#include <memory>

#include "engine/io/detail/unique_fd.h"
#include "engine/io/random_access_file.h"

namespace Engine {

class PosixFile : public RandomAccessFile {
 public:
  static IoResult<std::shared_ptr<const RandomAccessFile>> Open(const std::filesystem::path& path,
                                                                std::string name);

  const std::string& Name() const override { return mName; }
  std::uint64_t Size() const override { return mSize; }
  IoResult<std::size_t> ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

  // Takes over `fd`, which is closed when this object is destroyed.
  PosixFile(UniqueFd fd, std::uint64_t size, std::string name)
      : mFd(std::move(fd)), mSize(size), mName(std::move(name)) {}

 private:
  UniqueFd mFd;
  // Fixed at construction; a file that grows or shrinks later does not change it.
  std::uint64_t mSize;
  std::string mName;
};

}  // namespace Engine
