#pragma once
// The read side that the package and the data folder share: whatever backend holds the files
// (a directory, a zip archive), they are found, sized, read, listed and opened the same way.
// Copies share one backend; every member may be called from any thread at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/io/dir_entry.h"
#include "engine/io/io_result.h"
#include "engine/io/random_access_file.h"
#include "engine/io/relative_path.h"

namespace Engine {

class PackageBackend;

class ReadableFiles {
 public:
  bool Exists(const RelativePath& path) const;  // a file or a directory
  bool IsDirectory(const RelativePath& path) const;
  IoResult<std::uint64_t> FileSize(const RelativePath& path) const;
  IoResult<Bytes> ReadBytes(const RelativePath& path) const;
  IoResult<std::string> ReadText(const RelativePath& path) const;
  // The children of a directory, sorted by name.
  IoResult<std::vector<DirEntry>> List(const RelativePath& directory = {}) const;
  // A directory reads the file in place; a zip archive inflates the entry into memory.
  IoResult<std::shared_ptr<const RandomAccessFile>> OpenFile(const RelativePath& path) const;

 protected:
  explicit ReadableFiles(std::shared_ptr<const PackageBackend> backend);
  const PackageBackend& Backend() const { return *mBackend; }

 private:
  std::shared_ptr<const PackageBackend> mBackend;
};

}  // namespace Engine
