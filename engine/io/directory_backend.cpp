/*
 * Answers each read afresh: the guard resolves the path, following links, and a Disk helper or
 * PosixFile then does the work on the full path. A path that the guard refuses never reaches the
 * disk helpers.
 */
#include "engine/io/detail/directory_backend.h"

#include "engine/io/detail/disk.h"
#include "engine/io/detail/posix_file.h"
#include "engine/io/detail/temporary_name.h"

namespace Engine {

bool DirectoryBackend::Exists(const RelativePath& path) const {
  IoResult<std::filesystem::path> full = mGuard.Resolve(path);
  // A refused path counts as absent, not as an error; testing `full` first also keeps an error
  // from being dereferenced.
  return full && Disk::KindOf(*full) != Disk::EntryKind::Missing;
}

bool DirectoryBackend::IsDirectory(const RelativePath& path) const {
  IoResult<std::filesystem::path> full = mGuard.Resolve(path);
  return full && Disk::KindOf(*full) == Disk::EntryKind::Directory;
}

IoResult<std::uint64_t> DirectoryBackend::FileSize(const RelativePath& path) const {
  return mGuard.Resolve(path).AndThen([&](const std::filesystem::path& full) {
    return Disk::FileSize(full, mGuard.Describe(path));
  });
}

IoResult<Bytes> DirectoryBackend::ReadBytes(const RelativePath& path) const {
  return mGuard.Resolve(path).AndThen([&](const std::filesystem::path& full) {
    return Disk::ReadAll(full, mGuard.Describe(path));
  });
}

IoResult<std::vector<DirEntry>> DirectoryBackend::List(const RelativePath& directory) const {
  return mGuard.Resolve(directory).AndThen([&](const std::filesystem::path& full) {
    // The filter leaves out entries such as ".save.tmp-" plus 16 hex digits. Only listings apply
    // it; the other calls do not check for such names.
    return Disk::List(full, mGuard.Describe(directory), &IsTemporaryName);
  });
}

IoResult<std::shared_ptr<const RandomAccessFile>> DirectoryBackend::OpenFile(
    const RelativePath& path) const {
  // The path is checked only at opening; later reads use the open file.
  return mGuard.Resolve(path).AndThen([&](const std::filesystem::path& full) {
    return PosixFile::Open(full, mGuard.Describe(path));
  });
}

}  // namespace Engine
