/*
 * Changes the files below one root. A relative path is resolved by the backend's RootGuard, the
 * kind of entry found there is checked where it matters, and the work is then done by an
 * AtomicFileWriter, a POSIX call or a Disk helper. Renames and removals are followed by a flush of
 * the parent directory, except in MoveUnsynced, whose caller does that later through
 * SyncDirectory. Reading goes through the ReadableFiles base, which shares the same backend.
 */
#include "engine/io/data_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/io/detail/directory_backend.h"
#include "engine/io/detail/disk.h"
#include "engine/io/detail/temporary_name.h"

namespace Engine {

// `files` is copied for the base and moved only afterwards: bases are initialised before members,
// so the move cannot empty the pointer too early.
DataFolder::DataFolder(std::shared_ptr<const DirectoryBackend> files)
    : ReadableFiles(files), mFiles(std::move(files)) {}

IoResult<DataFolder> DataFolder::Open(const std::filesystem::path& root) {
  // RootGuard::Create needs an existing directory, so this comes first. A root that is already a
  // directory is no error here.
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error) {
    return IoError(IoErrc::Failed,
                   "cannot create data folder " + root.string() + ": " + error.message());
  }
  IoResult<RootGuard> guard = RootGuard::Create(root);
  if (!guard) return guard.Error();
  return DataFolder(std::make_shared<DirectoryBackend>(std::move(*guard)));
}

const std::filesystem::path& DataFolder::Root() const {
  return mFiles->Guard().Root();
}

IoResult<std::filesystem::path> DataFolder::FullPath(const RelativePath& path) const {
  return mFiles->Guard().Resolve(path);
}

IoResult<RelativePath> DataFolder::RelativeTo(const std::filesystem::path& fullPath) const {
  return mFiles->Guard().RelativeTo(fullPath);
}

IoResult<void> DataFolder::WriteBytes(const RelativePath& path,
                                      std::span<const std::uint8_t> bytes) const {
  IoResult<AtomicFileWriter> writer = BeginWrite(path);
  if (!writer) return writer.Error();
  // Returning early destroys the uncommitted writer, which drops its temporary file and keeps the
  // old content.
  if (IoResult<void> written = writer->Write(bytes); !written) return written;
  return writer->Commit();
}

IoResult<void> DataFolder::WriteText(const RelativePath& path, std::string_view text) const {
  // The characters are written as they are, with no terminator: "abc" gives a file of 3 bytes.
  return WriteBytes(path,
                    std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

IoResult<AtomicFileWriter> DataFolder::BeginWrite(const RelativePath& path) const {
  const RootGuard& guard = mFiles->Guard();
  // A link at `path` is not followed, so Commit's rename replaces the link itself and not the file
  // it points to.
  IoResult<std::filesystem::path> full = guard.ResolveEntry(path);
  if (!full) return full.Error();
  // Refused before any bytes are written; otherwise the rename of a file over a directory would
  // fail only at Commit.
  if (Disk::KindOfEntry(*full) == Disk::EntryKind::Directory) {
    return IoError(IoErrc::WrongKind, guard.Describe(path) + " is a directory");
  }
  // Begin needs the target's directory to exist. Folders made here stay even if the writer is
  // never committed.
  if (IoResult<void> parents = MakeParents(*full, path); !parents) return parents.Error();
  return AtomicFileWriter::Begin(*full, guard.Describe(path));
}

IoResult<void> DataFolder::CreateDirectory(const RelativePath& path) const {
  return mFiles->Guard().Resolve(path).AndThen([&](const std::filesystem::path& full) {
    return Disk::MakeDirectories(full, mFiles->Guard().Describe(path));
  });
}

IoResult<void> DataFolder::DeleteFile(const RelativePath& path) const {
  const RootGuard& guard = mFiles->Guard();
  IoResult<std::filesystem::path> entry = guard.ResolveEntry(path);
  if (!entry) return entry.Error();
  // unlink reports a directory with different errno values on different systems; this check gives
  // WrongKind on all of them. A missing file passes and fails in unlink.
  if (Disk::KindOfEntry(*entry) == Disk::EntryKind::Directory) {
    return IoError(IoErrc::WrongKind, guard.Describe(path) + " is a directory");
  }
  // Built before unlink, so that making the string cannot disturb errno before it is read.
  std::string name = guard.Describe(path);
  if (::unlink(entry->c_str()) != 0) return Disk::FromErrno(errno, "cannot delete", name);
  return Disk::SyncParent(*entry, name);
}

// The directory first moves aside under a hidden name, so that a kill half-way never leaves a
// partly deleted directory under its real name.
IoResult<void> DataFolder::DeleteDirectory(const RelativePath& path) const {
  const RootGuard& guard = mFiles->Guard();
  std::string name = guard.Describe(path);
  IoResult<std::filesystem::path> entry = guard.ResolveEntry(path);
  if (!entry) return entry.Error();
  Disk::EntryKind kind = Disk::KindOfEntry(*entry);
  if (kind == Disk::EntryKind::Missing) return IoError(IoErrc::NotFound, name + " not found");
  // A link to a directory has the kind Other, so it is refused here and the directory behind it is
  // left alone; DeleteFile removes such a link.
  if (kind != Disk::EntryKind::Directory) {
    return IoError(IoErrc::WrongKind, name + " is not a directory");
  }
  // The hidden name lies in the same parent, so a plain rename is enough: "maps/old" becomes
  // "maps/.old.tmp-" plus 16 hex digits.
  std::filesystem::path aside = entry->parent_path() / TemporaryNameFor(path.FileName());
  if (::rename(entry->c_str(), aside.c_str()) != 0) {
    return Disk::FromErrno(errno, "cannot delete", name);
  }
  // The rename must be on disk before the contents go; otherwise a power cut could bring back the
  // real name with part of its files missing.
  if (IoResult<void> synced = Disk::SyncParent(*entry, name); !synced) return synced;
  std::error_code error;
  std::filesystem::remove_all(aside, error);
  // After this failure the real name is already gone; what remains sits under the hidden name
  // until RemoveLeftovers.
  if (error) return IoError(IoErrc::Failed, "cannot delete " + name + ": " + error.message());
  return {};
}

IoResult<void> DataFolder::Move(const RelativePath& from, const RelativePath& to) const {
  // Moving a path onto itself changes nothing, so there is nothing to flush.
  if (IoResult<void> moved = MoveUnsynced(from, to); !moved || from == to) return moved;
  const RootGuard& guard = mFiles->Guard();
  const std::string name = guard.Describe(from);
  // The new name is flushed before the removal of the old one. An error from either flush comes
  // after the rename, so the entry has already moved.
  if (IoResult<void> synced = Disk::SyncParent(*guard.ResolveEntry(to), name); !synced) {
    return synced;
  }
  return Disk::SyncParent(*guard.ResolveEntry(from), name);
}

IoResult<void> DataFolder::MoveUnsynced(const RelativePath& from, const RelativePath& to) const {
  const RootGuard& guard = mFiles->Guard();
  IoResult<std::filesystem::path> source = guard.ResolveEntry(from);
  if (!source) return source.Error();
  IoResult<std::filesystem::path> target = guard.ResolveEntry(to);
  if (!target) return target.Error();
  // Checked before MakeParents, so that a refused move leaves no new folders behind.
  if (IoResult<void> checked = CheckMove(from, *source, to, *target); !checked) return checked;
  // Comes after the check, so that a missing source is NotFound even when both paths are the same.
  if (from == to) return {};
  if (IoResult<void> parents = MakeParents(*target, to); !parents) return parents;
  // rename replaces an existing file in one step, but a directory only if it is empty, and it
  // fails across file systems.
  if (::rename(source->c_str(), target->c_str()) != 0) {
    return Disk::FromErrno(errno, "cannot move", guard.Describe(from));
  }
  return {};
}

IoResult<void> DataFolder::SyncDirectory(const RelativePath& directory) const {
  const RootGuard& guard = mFiles->Guard();
  IoResult<std::filesystem::path> entry = guard.ResolveEntry(directory);
  if (!entry) return entry.Error();
  // SyncParent flushes the folder that holds its path. With "." appended, the parent of "a/b/." is
  // "a/b", the directory itself.
  return Disk::SyncParent(*entry / ".", guard.Describe(directory));
}

IoResult<void> DataFolder::MakeParents(const std::filesystem::path& full,
                                       const RelativePath& path) const {
  // Messages name the entry the caller asked for, not the parent being made.
  return Disk::MakeDirectories(full.parent_path(), mFiles->Guard().Describe(path));
}

IoResult<void> DataFolder::CheckMove(const RelativePath& from, const std::filesystem::path& source,
                                     const RelativePath& to,
                                     const std::filesystem::path& target) const {
  const RootGuard& guard = mFiles->Guard();
  Disk::EntryKind sourceKind = Disk::KindOfEntry(source);
  if (sourceKind == Disk::EntryKind::Missing) {
    return IoError(IoErrc::NotFound, guard.Describe(from) + " not found");
  }
  // Moving "a" to "a/b" is refused here; equal paths pass, as MoveUnsynced treats them as nothing
  // to do.
  if (to.IsWithin(from) && to != from) {
    return IoError(IoErrc::InvalidPath,
                   "cannot move " + guard.Describe(from) + " into itself, to \"" + to.Str() + "\"");
  }
  Disk::EntryKind targetKind = Disk::KindOfEntry(target);
  bool sourceIsDirectory = sourceKind == Disk::EntryKind::Directory;
  bool targetIsDirectory = targetKind == Disk::EntryKind::Directory;
  // A missing target accepts either kind. Links and special files count as non-directories, so a
  // file may replace a link but a directory may not. Two directories pass and rename decides.
  if (targetKind != Disk::EntryKind::Missing && sourceIsDirectory != targetIsDirectory) {
    return IoError(IoErrc::WrongKind, "cannot move " + guard.Describe(from) + " over \"" +
                                          to.Str() + "\": one is a directory, the other not");
  }
  return {};
}

IoResult<void> DataFolder::RemoveLeftovers(const RelativePath& directory) const {
  const std::filesystem::path top = Root() / directory.Str();
  std::error_code error;
  // Paths are collected first and removed after the walk, so that the iterator never runs over a
  // tree that is being deleted.
  std::vector<std::filesystem::path> leftovers;
  for (auto it = std::filesystem::recursive_directory_iterator(top, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!IsTemporaryName(it->path().filename().string())) continue;
    leftovers.push_back(it->path());
    // A temporary directory is removed whole, so its contents need no visit and are not collected
    // a second time.
    it.disable_recursion_pending();
  }
  IoResult<void> outcome;
  for (const std::filesystem::path& leftover : leftovers) {
    std::filesystem::remove_all(leftover, error);
    // `outcome` is true only until the first failure, so later ones do not overwrite it;
    // remove_all clears `error` again when it succeeds.
    if (error && outcome) {
      outcome = IoError(IoErrc::Failed,
                        "cannot remove the leftover " + leftover.string() + ": " + error.message());
    }
  }
  return outcome;
}

}  // namespace Engine
