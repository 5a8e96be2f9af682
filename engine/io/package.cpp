/*
 * Turns a location into a Package by choosing a backend: a directory goes through RootGuard into a
 * DirectoryBackend, an archive through a RandomAccessFile into a ZipBackend. Each step that fails
 * passes its IoError on unchanged, so a Package is only built around a backend that opened.
 */
#include "engine/io/package.h"

#include <system_error>

#include "engine/io/detail/directory_backend.h"
#include "engine/io/detail/posix_file.h"
#include "engine/io/detail/zip_backend.h"

namespace Engine {

Package::Package(std::shared_ptr<const PackageBackend> backend)
    : ReadableFiles(std::move(backend)) {}

IoResult<Package> Package::OpenDirectory(const std::filesystem::path& root) {
  IoResult<RootGuard> guard = RootGuard::Create(root);
  if (!guard) return guard.Error();
  return Package(std::make_shared<DirectoryBackend>(std::move(*guard)));
}

IoResult<Package> Package::OpenZip(const std::filesystem::path& archive,
                                   const RelativePath& inner) {
  IoResult<std::shared_ptr<const RandomAccessFile>> file =
      PosixFile::Open(archive, archive.string());
  if (!file) return file.Error();
  return OpenZip(std::move(*file), inner);
}

IoResult<Package> Package::OpenZip(std::shared_ptr<const RandomAccessFile> archive,
                                   const RelativePath& inner) {
  IoResult<std::shared_ptr<const ZipBackend>> backend = ZipBackend::Open(std::move(archive), inner);
  if (!backend) return backend.Error();
  return Package(std::move(*backend));
}

IoResult<Package> Package::Open(const std::filesystem::path& location) {
  std::error_code error;
  // The overload with an error code does not throw: a location that cannot be examined counts as
  // no directory and goes on to OpenZip, whose open then reports the failure.
  if (std::filesystem::is_directory(location, error)) return OpenDirectory(location);
  return OpenZip(location);
}

const std::string& Package::Name() const {
  return Backend().Name();
}

}  // namespace Engine
