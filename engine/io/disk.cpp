/*
 * Wraps the POSIX file calls so that a failure comes back as an IoError carrying the caller's
 * `name` for the path instead of a bare errno. Single-file reads go through OpenFile, which checks
 * the kind and takes the size from the open descriptor; ReadAll builds on it. The directory
 * functions lean on KindOf, and MakeDirectories ends each level it creates with SyncParent. No
 * state is kept between calls.
 */
#include "engine/io/detail/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

namespace Engine::Disk {

// ENOTDIR counts as not found because looking up "a/b" gives it when "a" is a file. For that kind
// `what` is dropped: the message is just "x not found".
IoError FromErrno(int error, std::string_view what, const std::string& name) {
  IoErrc code = error == ENOENT || error == ENOTDIR ? IoErrc::NotFound
                : error == EISDIR                   ? IoErrc::WrongKind
                                                    : IoErrc::Failed;
  if (code == IoErrc::NotFound) return IoError(code, name + " not found");
  return IoError(code,
                 std::string(what) + " " + name + ": " + std::system_category().message(error));
}

// Follows links, so a link to a folder is a Directory. A failure of stat for whatever reason, such
// as a denied parent folder, also reads as Missing.
EntryKind KindOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return EntryKind::Missing;
  if (S_ISREG(info.st_mode)) return EntryKind::File;
  if (S_ISDIR(info.st_mode)) return EntryKind::Directory;
  return EntryKind::Other;
}

// Does not follow links: a link is Other whatever it points to, even when dangling.
EntryKind KindOfEntry(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return EntryKind::Missing;
  if (S_ISREG(info.st_mode)) return EntryKind::File;
  if (S_ISDIR(info.st_mode)) return EntryKind::Directory;
  return EntryKind::Other;
}

IoResult<UniqueFd> OpenFile(const std::filesystem::path& path, const std::string& name,
                            std::uint64_t& size) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) return FromErrno(errno, "cannot open", name);
  struct stat info {};
  // Asking the descriptor rather than the path ties kind and size to the file actually opened,
  // even if the path is replaced meanwhile.
  if (::fstat(fd.Get(), &info) != 0) return FromErrno(errno, "cannot read", name);
  // Opening a directory read-only succeeds, so it has to be refused here.
  if (!S_ISREG(info.st_mode)) return IoError(IoErrc::WrongKind, name + " is not a file");
  size = static_cast<std::uint64_t>(info.st_size);
  return fd;
}

IoResult<std::uint64_t> FileSize(const std::filesystem::path& path, const std::string& name) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return FromErrno(errno, "cannot read", name);
  if (!S_ISREG(info.st_mode)) return IoError(IoErrc::WrongKind, name + " is not a file");
  return static_cast<std::uint64_t>(info.st_size);
}

IoResult<Bytes> ReadAll(const std::filesystem::path& path, const std::string& name) {
  std::uint64_t size = 0;
  IoResult<UniqueFd> opened = OpenFile(path, name, size);
  if (!opened) return opened.Error();
  // The size is a hint only: the file may grow or shrink while it is read.
  Bytes bytes(static_cast<std::size_t>(size) + 1);
  std::size_t used = 0;
  while (true) {
    // The spare byte lets an unchanged file finish without growing: 10 bytes get a buffer of 11,
    // the first read returns 10 and the second, asking for 1, returns 0.
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    ssize_t count = ::read(opened->Get(), bytes.data() + used, bytes.size() - used);
    // A signal interrupted the read before it got any data; nothing is lost by asking again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return FromErrno(errno, "cannot read", name);
    if (count == 0) break;
    used += static_cast<std::size_t>(count);
  }
  bytes.resize(used);
  return bytes;
}

IoResult<std::vector<DirEntry>> List(const std::filesystem::path& path, const std::string& name,
                                     bool (*hide)(std::string_view)) {
  DIR* dir = ::opendir(path.c_str());
  // Caught before FromErrno, which would turn ENOTDIR into NotFound.
  if (dir == nullptr && errno == ENOTDIR) {
    return IoError(IoErrc::WrongKind, name + " is not a directory");
  }
  if (dir == nullptr) return FromErrno(errno, "cannot list", name);
  std::vector<DirEntry> entries;
  while (const dirent* item = ::readdir(dir)) {
    std::string_view entryName = item->d_name;
    if (entryName == "." || entryName == ".." || (hide != nullptr && hide(entryName))) continue;
    EntryKind kind = KindOf(path / item->d_name);
    if (kind == EntryKind::Missing) continue;  // removed since, or a dangling link
    entries.push_back({std::string(entryName), kind == EntryKind::Directory});
  }
  ::closedir(dir);
  // readdir promises no order, so sorting makes the result repeatable.
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

IoResult<void> MakeDirectories(const std::filesystem::path& path, const std::string& name) {
  EntryKind kind = KindOf(path);
  if (kind == EntryKind::Directory) return {};
  if (kind != EntryKind::Missing) {
    return IoError(IoErrc::WrongKind, name + ": " + path.string() + " is not a directory");
  }
  // Recurses up to the nearest existing folder, then creates downwards: for "/a/b/c" with only
  // "/a" there, "b" is made before "c".
  if (IoResult<void> parent = MakeDirectories(path.parent_path(), name); !parent) return parent;
  // EEXIST means someone else created the entry since the check above; the KindOf below makes sure
  // that it is a directory.
  if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
    return FromErrno(errno, "cannot create a directory for", name);
  }
  if (KindOf(path) != EntryKind::Directory) {
    return IoError(IoErrc::WrongKind, name + ": " + path.string() + " is not a directory");
  }
  return SyncParent(path, name);
}

IoResult<void> SyncParent(const std::filesystem::path& path, const std::string& name) {
  // A new name lives in its parent folder, so that folder is what must be flushed for the name to
  // survive a crash.
  UniqueFd fd(::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return FromErrno(errno, "cannot open the directory of", name);
  if (::fsync(fd.Get()) != 0) return FromErrno(errno, "cannot flush the directory of", name);
  return {};
}

}  // namespace Engine::Disk
