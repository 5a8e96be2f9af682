/*
 * Joins a RootGuard to the PackageBackend interface, so that a directory is read through the same
 * calls as other packages. It keeps no open files or listings between calls. DataFolder shares the
 * object and takes the guard from it for its writes.
 */
#pragma once
// Internal to engine_io: files below a root directory, each call opening what it reads.

#include "engine/io/detail/package_backend.h"
#include "engine/io/detail/root_guard.h"

namespace Engine {

class DirectoryBackend : public PackageBackend {
 public:
  // mName reads mGuard, not the moved-from parameter, so mGuard must stay declared before it.
  explicit DirectoryBackend(RootGuard guard) : mGuard(std::move(guard)), mName(mGuard.Root()) {}

  const RootGuard& Guard() const { return mGuard; }

  const std::string& Name() const override { return mName; }
  bool Exists(const RelativePath& path) const override;
  bool IsDirectory(const RelativePath& path) const override;
  IoResult<std::uint64_t> FileSize(const RelativePath& path) const override;
  IoResult<Bytes> ReadBytes(const RelativePath& path) const override;
  IoResult<std::vector<DirEntry>> List(const RelativePath& directory) const override;
  IoResult<std::shared_ptr<const RandomAccessFile>> OpenFile(
      const RelativePath& path) const override;

 private:
  RootGuard mGuard;
  std::string mName;
};

}  // namespace Engine
