/*
 * Opens an asset package as one of two backends and passes each query on to it. The static openers
 * build the backend first and wrap it once that has succeeded, so the forwarding methods use
 * mBackend without a null check. The OpenZip that takes a path turns the disk file into a
 * RandomAccessFile and then joins the overload that reads from one, so both share the same zip
 * setup.
 */
#include "engine/io/package.h"

#include <system_error>

#include "engine/io/directory_backend.h"
#include "engine/io/posix_file.h"
#include "engine/io/zip_backend.h"

namespace Engine {

Package::Package(std::shared_ptr<const PackageBackend> backend) : mBackend(std::move(backend)) {}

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
  // This overload returns false instead of throwing when the location is missing or cannot be
  // inspected. Such a location goes on to OpenZip, and the failure is reported from there.
  if (std::filesystem::is_directory(location, error)) return OpenDirectory(location);
  return OpenZip(location);
}

const std::string& Package::Name() const {
  return mBackend->Name();
}

bool Package::Exists(const RelativePath& path) const {
  return mBackend->Exists(path);
}

bool Package::IsDirectory(const RelativePath& path) const {
  return mBackend->IsDirectory(path);
}

IoResult<std::uint64_t> Package::FileSize(const RelativePath& path) const {
  return mBackend->FileSize(path);
}

IoResult<Bytes> Package::ReadBytes(const RelativePath& path) const {
  return mBackend->ReadBytes(path);
}

IoResult<std::string> Package::ReadText(const RelativePath& path) const {
  // AndThen passes a read error on unchanged. The bytes are copied one for one, with no decoding
  // and no change to line ends or NULs.
  return mBackend->ReadBytes(path).AndThen([](const Bytes& bytes) -> IoResult<std::string> {
    return std::string(bytes.begin(), bytes.end());
  });
}

IoResult<std::vector<DirEntry>> Package::List(const RelativePath& directory) const {
  return mBackend->List(directory);
}

IoResult<std::shared_ptr<const RandomAccessFile>> Package::OpenFile(
    const RelativePath& path) const {
  return mBackend->OpenFile(path);
}

}  // namespace Engine
