/*
 * Builds a folder under a hidden name and swaps it in for the target. Begin checks the target and
 * makes the staging folder, the Write calls fill it and record what they made, and Commit flushes
 * that record before it renames. mStaging decides who cleans up: while it holds a path, the
 * destructor removes that folder, so a build that stops early needs no clean-up of its own. Commit
 * therefore has to come last, after all writing threads are done.
 */
#include "tools/packlib/output_folder.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/io/flush_batch.h"
#include "tools/packlib/sodium_library.h"

namespace Pack {
namespace {

// Refusal takes a folder that holds this file for one an earlier build wrote.
constexpr const char* kMarker = "res/res_list.txt";

// For "/out/game" and "staging" this gives "/out/.game.staging-" and 16 hex digits. Being in the
// same parent keeps the later rename within one file system, as rename needs. The target must not
// end in '/', or its filename would be empty and the new folder would land inside it.
std::filesystem::path StagingBeside(const std::filesystem::path& target, std::string_view kind) {
  std::uint8_t random[8];
  randombytes_buf(random, sizeof random);
  // Two digits for each of the 8 bytes and the closing zero: 17 characters.
  char hex[sizeof random * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, random, sizeof random);
  return target.parent_path() /
         ("." + target.filename().string() + "." + std::string(kind) + "-" + hex);
}

// Empty when the target may be replaced, else why not.
std::string Refusal(const std::filesystem::path& target, OutputFolder::Replaces replaces) {
  std::error_code error;
  // Does not follow links, so a link to a folder is refused as not being a folder.
  std::filesystem::file_status status = std::filesystem::symlink_status(target, error);
  if (!std::filesystem::exists(status)) return {};
  if (!std::filesystem::is_directory(status)) return "exists and is not a folder";
  if (std::filesystem::is_empty(target, error)) return {};
  if (replaces == OutputFolder::Replaces::NothingWritten) return "is not empty; not replaced";
  if (std::filesystem::is_regular_file(target / kMarker, error)) return {};
  return "exists and was not written by pack (no res/res_list.txt); not replaced";
}

std::string Failure(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// Creates or truncates `path` and writes everything; empty on success, else what went wrong.
std::string WritePlain(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::error_code error;
  // An existing folder is no error here, so threads writing into the same new folder don't disturb
  // each other.
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return "cannot make its folder: " + error.message();
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("cannot create", errno);
  // write may take fewer bytes than asked: if 4096 of 10000 go out, the next round starts at the
  // remaining 5904. An interrupted call is simply repeated.
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      // Kept first because close may overwrite errno.
      int writeError = errno;
      ::close(fd);
      return Failure("cannot write", writeError);
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  // Only a hint: the flush at the commit finds the bytes on their way already.
  (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  // Some file systems report a failed write only at close, so its result counts as well.
  if (::close(fd) != 0) return Failure("cannot write", errno);
  return {};
}

// Flushes the folder's own entry list, so that the swap itself survives a crash.
void SyncFolder(const std::filesystem::path& folder) {
  // An empty path means the current folder, which open knows only as ".". Failing to open is not
  // reported: the swap has already happened by then.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<OutputFolder> OutputFolder::Begin(const std::filesystem::path& target,
                                                ProblemList& problems, Replaces replaces) {
  // Must come before StagingBeside, which draws its random bytes from libsodium.
  SodiumLibrary::Ready();
  if (std::string refusal = Refusal(target, replaces); !refusal.empty()) {
    problems.Add(target.string(), refusal);
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::create_directories(target.parent_path(), error);
  std::filesystem::path staging = StagingBeside(target, "staging");
  if (error || !std::filesystem::create_directory(staging, error)) {
    problems.Add(target.string(), "cannot make a folder beside it: " + error.message());
    return std::nullopt;
  }
  return OutputFolder(target, staging, replaces);
}

// Emptying the other's mStaging hands over the duty to remove the folder; otherwise the moved-from
// object would delete it when destroyed.
OutputFolder::OutputFolder(OutputFolder&& other) noexcept
    : mTarget(std::move(other.mTarget)),
      mStaging(std::exchange(other.mStaging, {})),
      mReplaces(other.mReplaces),
      mWritten(std::move(other.mWritten)) {}

OutputFolder& OutputFolder::operator=(OutputFolder&& other) noexcept {
  if (this != &other) {
    // The staging folder this object held so far would be left on disk if its path were just
    // overwritten.
    Discard();
    mTarget = std::move(other.mTarget);
    mStaging = std::exchange(other.mStaging, {});
    mReplaces = other.mReplaces;
    mWritten = std::move(other.mWritten);
  }
  return *this;
}

OutputFolder::~OutputFolder() {
  Discard();
}

void OutputFolder::Discard() {
  std::error_code ignored;
  if (!mStaging.empty()) std::filesystem::remove_all(mStaging, ignored);
  mStaging.clear();
}

bool OutputFolder::Write(std::string_view relative, std::span<const std::uint8_t> bytes,
                         ProblemList& problems) const {
  // The problem below names the file's place under the target, since the staging name means
  // nothing to the user.
  const std::filesystem::path staged = Staged(relative);
  std::string fault = WritePlain(staged, bytes);
  if (!fault.empty()) {
    problems.Add((mTarget / relative).string(), fault);
    return false;
  }
  // Only the record is shared between threads, so the file itself is written outside the lock.
  std::lock_guard lock(mWritten->mutex);
  mWritten->files.push_back(staged);
  // Walks up to and including the staging folder: "res/a/b.bundle" records "res/a", "res" and the
  // staging folder. A folder already in the set had its parents recorded with it, so the walk can
  // stop there.
  for (std::filesystem::path folder = staged.parent_path(); folder != mStaging.parent_path();
       folder = folder.parent_path()) {
    if (!mWritten->folders.insert(folder).second) break;
  }
  return true;
}

bool OutputFolder::Write(std::string_view relative, std::string_view text,
                         ProblemList& problems) const {
  return Write(relative, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
               problems);
}

// The staged files and every folder that holds them, the staging folder itself included, in one
// batch.
std::string OutputFolder::SyncStaged() const {
  Engine::FlushBatch batch;
  std::lock_guard lock(mWritten->mutex);
  for (const std::filesystem::path& file : mWritten->files) batch.Add(file, file.string());
  for (const std::filesystem::path& folder : mWritten->folders) batch.Add(folder, folder.string());
  // Covers a folder into which nothing was written, as only Write fills the set.
  if (!mWritten->folders.contains(mStaging)) batch.Add(mStaging, mStaging.string());
  if (Engine::IoResult<void> flushed = batch.Run(); !flushed) {
    return "cannot flush the new folder: " + flushed.Error().Message();
  }
  return {};
}

bool OutputFolder::Commit(ProblemList& problems) {
  if (std::string fault = SyncStaged(); !fault.empty()) {
    problems.Add(mTarget.string(), fault);
    return false;
  }
  std::error_code error;
  // A plain rename replaces an empty folder only, so one filled since Begin stays as it is.
  bool replacing = mReplaces == Replaces::EarlierBuild &&
                   std::filesystem::exists(std::filesystem::symlink_status(mTarget, error));
  // The exchange swaps both names in one step, so there is no moment without a folder at the
  // target.
  int result = replacing ? ::renameat2(AT_FDCWD, mStaging.c_str(), AT_FDCWD, mTarget.c_str(),
                                       RENAME_EXCHANGE)
                         : ::rename(mStaging.c_str(), mTarget.c_str());
  // These two errors mean that the file system or the kernel lacks the exchange; other errors are
  // reported as they are.
  if (result != 0 && replacing && (errno == EINVAL || errno == ENOSYS)) {
    result = MoveAsideAndReplace();
  }
  if (result != 0) {
    problems.Add(mTarget.string(),
                 std::string("cannot put the new folder in place: ") + std::strerror(errno));
    return false;
  }
  SyncFolder(mTarget.parent_path());
  // After the swap the staging name holds the old folder; either way it goes.
  if (replacing) std::filesystem::remove_all(mStaging, error);
  mStaging.clear();
  return true;
}

// Without an atomic exchange (some file systems): the old folder moves aside first and comes
// back if the new one cannot take its place.
int OutputFolder::MoveAsideAndReplace() {
  // Until the second rename succeeds the target name is vacant, which is why this is only the
  // fallback.
  std::filesystem::path old = StagingBeside(mTarget, "old");
  if (::rename(mTarget.c_str(), old.c_str()) != 0) return -1;
  if (::rename(mStaging.c_str(), mTarget.c_str()) != 0) {
    // The rename back may change errno, which Commit still needs for its message.
    int error = errno;
    ::rename(old.c_str(), mTarget.c_str());
    errno = error;
    return -1;
  }
  // Leaves things as the exchange would, so that Commit removes the old folder by the same name in
  // both cases.
  mStaging = old;
  return 0;
}

}  // namespace Pack
