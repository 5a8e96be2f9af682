#pragma once
// The app's writable data folder. All paths are below its root and checked on every call:
// a path that resolves outside the root (through a symbolic link) is refused. Writes are atomic
// (see AtomicFileWriter) and create missing parent directories. The folder keeps no state
// beyond its root, so calls from several threads are as safe as the file system makes them.
// Temporary files of writers never show in List.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/io/atomic_file_writer.h"
#include "engine/io/dir_entry.h"
#include "engine/io/io_result.h"
#include "engine/io/random_access_file.h"
#include "engine/io/readable_files.h"
#include "engine/io/relative_path.h"

namespace Engine {

class DirectoryBackend;

class DataFolder : public ReadableFiles {
 public:
  // Creates the root and its parents when missing.
  static IoResult<DataFolder> Open(const std::filesystem::path& root);

  const std::filesystem::path& Root() const;  // absolute, links resolved
  // The checked full path, for libraries that open files themselves (SQLite).
  IoResult<std::filesystem::path> FullPath(const RelativePath& path) const;
  // The inverse, for full paths built elsewhere: refused unless below the root.
  IoResult<RelativePath> RelativeTo(const std::filesystem::path& fullPath) const;

  IoResult<void> WriteBytes(const RelativePath& path, std::span<const std::uint8_t> bytes) const;
  IoResult<void> WriteText(const RelativePath& path, std::string_view text) const;
  // For content that arrives in pieces; nothing shows at `path` until Commit.
  IoResult<AtomicFileWriter> BeginWrite(const RelativePath& path) const;

  IoResult<void> CreateDirectory(const RelativePath& path) const;  // with parents; may exist
  IoResult<void> DeleteFile(const RelativePath& path) const;
  IoResult<void> DeleteDirectory(const RelativePath& path) const;  // with everything in it
  // Renames a file or directory, replacing a file at `to`; creates the parents of `to`.
  IoResult<void> Move(const RelativePath& from, const RelativePath& to) const;
  // Move without making the rename durable: for many moves followed by one SyncDirectory of
  // each folder they touched.
  IoResult<void> MoveUnsynced(const RelativePath& from, const RelativePath& to) const;
  // Makes the entries of `directory` (created, renamed, removed) durable.
  IoResult<void> SyncDirectory(const RelativePath& directory) const;
  // Removes what writers and removals killed half-way left below `directory`: the hidden
  // temporary entries that no listing shows. Only for start-up, when no writer of the folder
  // runs. Goes on past an entry it cannot remove and reports the first such failure.
  IoResult<void> RemoveLeftovers(const RelativePath& directory) const;

 private:
  explicit DataFolder(std::shared_ptr<const DirectoryBackend> files);
  IoResult<void> MakeParents(const std::filesystem::path& full, const RelativePath& path) const;
  IoResult<void> CheckMove(const RelativePath& from, const std::filesystem::path& source,
                           const RelativePath& to, const std::filesystem::path& target) const;

  std::shared_ptr<const DirectoryBackend> mFiles;  // the backend of the read side, for writes
};

}  // namespace Engine
