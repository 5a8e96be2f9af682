#pragma once
// Writes a file so that readers see either the old content or the whole new one, even when the
// process dies half-way: the bytes go to a hidden temporary file beside the target, which
// Commit flushes to disk and renames over the target. A writer destroyed before Commit removes
// its temporary file and leaves the target as it was. Made by DataFolder::BeginWrite; one
// writer belongs to one thread. WriteFile does the same in one call for a file outside any
// data folder. A writer that must not replace an existing file links the finished file to the
// target instead of renaming it, so that of two writers racing for one name only one wins.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/io_result.h"

namespace Engine {

struct AtomicFileOptions {
  // False: a target that exists at Commit is kept and Commit fails with AlreadyExists.
  bool replaceExisting = true;
  // Permissions of the new file, before the process's umask.
  unsigned mode = 0666;
  // Missing folders above the target are made first; otherwise they are NotFound.
  bool makeFolders = false;
};

class AtomicFileWriter {
 public:
  using Options = AtomicFileOptions;

  // Replaces `target` with `bytes`, or leaves it as it was. The folder of `target` must exist
  // (NotFound otherwise) unless `options` make it; the target itself need not, and may be
  // read-only.
  static IoResult<void> WriteFile(const std::filesystem::path& target,
                                  std::span<const std::uint8_t> bytes, const Options& options = {});
  static IoResult<void> WriteFile(const std::filesystem::path& target, std::string_view text,
                                  const Options& options = {});

  // A writer on `target` whose bytes come in pieces.
  static IoResult<AtomicFileWriter> Create(const std::filesystem::path& target,
                                           const Options& options = {});

  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;
  ~AtomicFileWriter();

  IoResult<void> Write(std::span<const std::uint8_t> bytes);
  IoResult<void> Write(std::string_view text);
  // Overwrites bytes already written at `offset`, for headers whose sizes are known only at the
  // end; the next Write still appends.
  IoResult<void> WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Flushes, renames over the target (or links to it) and flushes the directory. A failure
  // before that leaves the target unchanged; either way the writer is finished.
  IoResult<void> Commit();

 private:
  friend class DataFolder;

  // Starts a new temporary file in the directory of `target`, which must exist. `name` is how
  // messages call the target.
  static IoResult<AtomicFileWriter> Begin(const std::filesystem::path& target, std::string name,
                                          const Options& options = {});
  AtomicFileWriter(std::filesystem::path target, std::filesystem::path temporary, std::string name,
                   int fd, bool replaceExisting);
  IoResult<void> PutInPlace();
  void Abandon();
  IoError Failure(std::string_view what, int error);

  std::filesystem::path mTarget;
  std::filesystem::path mTemporary;
  std::string mName;
  int mFd = -1;
  bool mReplaceExisting = true;
};

}  // namespace Engine
