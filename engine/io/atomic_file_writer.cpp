/*
 * Writes a file under a temporary name and gives it the target name only at commit, so readers of
 * the target never see half-written content. Create checks the folder, Begin opens the temporary
 * file, the write calls fill it, and Commit flushes, closes and places it. The open descriptor
 * marks a live writer: once it is -1, writes and commits are refused. Every failed step, and
 * destruction without a commit, goes through Abandon, which removes the temporary file.
 */
#include "engine/io/atomic_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/io/detail/disk.h"
#include "engine/io/detail/temporary_name.h"

namespace Engine {

IoResult<AtomicFileWriter> AtomicFileWriter::Begin(const std::filesystem::path& target,
                                                   std::string name, const Options& options) {
  constexpr int kAttempts = 8;  // a clash of random names is all but impossible
  int error = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // The temporary file sits in the target's own folder because rename and link cannot cross file
    // systems.
    std::filesystem::path temporary =
        target.parent_path() / TemporaryNameFor(target.filename().string());
    // O_EXCL makes the open fail if the name exists, so another writer's temporary file is never
    // reused; only that clash is worth a new name, and any other error ends the loop.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    static_cast<mode_t>(options.mode));
    if (fd >= 0) {
      return AtomicFileWriter(target, std::move(temporary), std::move(name), fd,
                              options.replaceExisting);
    }
    error = errno;
    if (error != EEXIST) break;
  }
  return Disk::FromErrno(error, "cannot start writing", name);
}

IoResult<AtomicFileWriter> AtomicFileWriter::Create(const std::filesystem::path& target,
                                                    const Options& options) {
  // A bare name such as "data.bin" has no parent path, so the current folder is checked instead.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  if (options.makeFolders && Disk::KindOf(folder) == Disk::EntryKind::Missing) {
    if (IoResult<void> made = Disk::MakeDirectories(folder, folder.string()); !made)
      return made.Error();
  }
  // Also catches a path that exists but is not a folder, which the branch above leaves alone.
  if (Disk::KindOf(folder) != Disk::EntryKind::Directory) {
    return IoError(IoErrc::NotFound, "cannot write " + target.string() + ": folder " +
                                         folder.string() + " not found");
  }
  return Begin(target, target.string(), options);
}

IoResult<void> AtomicFileWriter::WriteFile(const std::filesystem::path& target,
                                           std::span<const std::uint8_t> bytes,
                                           const Options& options) {
  IoResult<AtomicFileWriter> writer = Create(target, options);
  if (!writer) return writer.Error();
  if (IoResult<void> written = writer->Write(bytes); !written) return written;
  return writer->Commit();
}

IoResult<void> AtomicFileWriter::WriteFile(const std::filesystem::path& target,
                                           std::string_view text, const Options& options) {
  return WriteFile(
      target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, std::filesystem::path temporary,
                                   std::string name, int fd, bool replaceExisting)
    : mTarget(std::move(target)),
      mTemporary(std::move(temporary)),
      mName(std::move(name)),
      mFd(fd),
      mReplaceExisting(replaceExisting) {}

// The source is left with descriptor -1 and an empty temporary path, so its destructor neither
// closes nor deletes what now belongs to this writer.
AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : mTarget(std::move(other.mTarget)),
      mTemporary(std::exchange(other.mTemporary, {})),
      mName(std::move(other.mName)),
      mFd(std::exchange(other.mFd, -1)),
      mReplaceExisting(other.mReplaceExisting) {}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
  if (this != &other) {
    // Drops this writer's own unfinished file first; otherwise its descriptor would leak and its
    // temporary file stay on disk.
    Abandon();
    mTarget = std::move(other.mTarget);
    mTemporary = std::exchange(other.mTemporary, {});
    mName = std::move(other.mName);
    mFd = std::exchange(other.mFd, -1);
    mReplaceExisting = other.mReplaceExisting;
  }
  return *this;
}

AtomicFileWriter::~AtomicFileWriter() {
  Abandon();
}

IoResult<void> AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
  if (mFd < 0) return IoError(IoErrc::Failed, "writing " + mName + " has already ended");
  std::size_t used = 0;
  while (used < bytes.size()) {
    ssize_t count = ::write(mFd, bytes.data() + used, bytes.size() - used);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Failure("cannot write", errno);
    // The system may take fewer bytes than asked: if 4 of 10 are accepted, the next call offers
    // the remaining 6 starting at byte 4.
    used += static_cast<std::size_t>(count);
  }
  return {};
}

IoResult<void> AtomicFileWriter::Write(std::string_view text) {
  return Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Writes at an absolute offset without moving the position that Write appends from, so a header
// can be filled in after the body.
IoResult<void> AtomicFileWriter::WriteAt(std::uint64_t offset,
                                         std::span<const std::uint8_t> bytes) {
  if (mFd < 0) return IoError(IoErrc::Failed, "writing " + mName + " has already ended");
  std::size_t used = 0;
  while (used < bytes.size()) {
    ssize_t count =
        ::pwrite(mFd, bytes.data() + used, bytes.size() - used, static_cast<off_t>(offset + used));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Failure("cannot write", errno);
    used += static_cast<std::size_t>(count);
  }
  return {};
}

// The order matters: content is flushed before the file gets its final name, so a crash cannot
// leave that name on unwritten data. The parent is synced last, once the name is in place; an
// error from that step is returned although the target has already changed.
IoResult<void> AtomicFileWriter::Commit() {
  if (mFd < 0) return IoError(IoErrc::Failed, "writing " + mName + " has already ended");
  if (::fsync(mFd) != 0) return Failure("cannot flush", errno);
  // Cleared before closing, so that a failed close does not lead Abandon to close the same
  // descriptor again.
  int fd = std::exchange(mFd, -1);
  if (::close(fd) != 0) return Failure("cannot close", errno);
  if (IoResult<void> placed = PutInPlace(); !placed) return placed;
  return Disk::SyncParent(mTarget, mName);
}

// A link fails where a file of that name exists, which a rename would replace.
IoResult<void> AtomicFileWriter::PutInPlace() {
  if (mReplaceExisting) {
    if (::rename(mTemporary.c_str(), mTarget.c_str()) != 0) return Failure("cannot replace", errno);
    // The temporary name no longer exists after the rename; forgetting it keeps Abandon from
    // unlinking that path later.
    mTemporary.clear();
    return {};
  }
  if (::link(mTemporary.c_str(), mTarget.c_str()) != 0) {
    if (errno != EEXIST) return Failure("cannot write", errno);
    Abandon();
    return IoError(IoErrc::AlreadyExists, mName + " already exists; not replaced");
  }
  // After the link the file has two names; this removes the temporary one and the content stays
  // under the target.
  Abandon();
  return {};
}

// Ends the writer after a failure: the target keeps its old content.
IoError AtomicFileWriter::Failure(std::string_view what, int error) {
  // The error code arrives by value, since closing and unlinking here may overwrite errno.
  Abandon();
  return Disk::FromErrno(error, what, mName);
}

// Can be called repeatedly: both fields are reset as they are used, so a second call does nothing.
void AtomicFileWriter::Abandon() {
  if (mFd >= 0) ::close(std::exchange(mFd, -1));
  if (!mTemporary.empty()) ::unlink(std::exchange(mTemporary, {}).c_str());
}

}  // namespace Engine
