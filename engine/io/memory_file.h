#pragma once
// A RandomAccessFile over bytes held in memory (bundles and packages loaded from memory).

#include "engine/core/value.h"
#include "engine/io/random_access_file.h"

namespace Engine {

class MemoryFile : public RandomAccessFile {
 public:
  MemoryFile(Bytes bytes, std::string name) : mBytes(std::move(bytes)), mName(std::move(name)) {}

  const std::string& Name() const override { return mName; }
  std::uint64_t Size() const override { return mBytes.size(); }
  IoResult<std::size_t> ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  Bytes mBytes;
  std::string mName;
};

}  // namespace Engine
