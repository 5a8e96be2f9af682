/*
 * Forwards the read operations to the shared backend, which does the actual work. The pointer is
 * used without a check, so it must not be null.
 */
#include "engine/io/readable_files.h"

#include "engine/io/detail/package_backend.h"

namespace Engine {

ReadableFiles::ReadableFiles(std::shared_ptr<const PackageBackend> backend)
    : mBackend(std::move(backend)) {}

bool ReadableFiles::Exists(const RelativePath& path) const {
  return mBackend->Exists(path);
}

bool ReadableFiles::IsDirectory(const RelativePath& path) const {
  return mBackend->IsDirectory(path);
}

IoResult<std::uint64_t> ReadableFiles::FileSize(const RelativePath& path) const {
  return mBackend->FileSize(path);
}

IoResult<Bytes> ReadableFiles::ReadBytes(const RelativePath& path) const {
  return mBackend->ReadBytes(path);
}

// Copies the bytes one for one, with no check of encoding or line ends, so embedded zeros survive.
// AndThen skips the copy and hands the error on when the read failed.
IoResult<std::string> ReadableFiles::ReadText(const RelativePath& path) const {
  return mBackend->ReadBytes(path).AndThen([](const Bytes& bytes) -> IoResult<std::string> {
    return std::string(bytes.begin(), bytes.end());
  });
}

IoResult<std::vector<DirEntry>> ReadableFiles::List(const RelativePath& directory) const {
  return mBackend->List(directory);
}

IoResult<std::shared_ptr<const RandomAccessFile>> ReadableFiles::OpenFile(
    const RelativePath& path) const {
  return mBackend->OpenFile(path);
}

}  // namespace Engine
