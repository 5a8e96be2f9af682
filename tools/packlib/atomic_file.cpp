/*
 * Puts a file in place in steps: the bytes go to a randomly named temporary file, are flushed, and
 * only then get the target's name by rename or link. The text overload forwards to the byte
 * overload, which does the work. Each failure after the temporary file is created unlinks it
 * again, and the result is a message built from errno.
 */
#include "tools/packlib/atomic_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "tools/packlib/sodium_library.h"

namespace Pack {
namespace {

std::string Failure(std::string_view what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// Staying in the target's own folder keeps both names on one file system, which rename and link
// need. Eight random bytes give 16 hex digits, so "a.txt" becomes ".a.txt.tmp-" plus those digits.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  std::uint8_t random[8];
  randombytes_buf(random, sizeof random);
  char hex[sizeof random * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, random, sizeof random);
  return target.parent_path() / ("." + target.filename().string() + ".tmp-" + hex);
}

// Writes everything and flushes it to disk; errno is set on failure.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  // A single write may take fewer bytes than offered, so the span shrinks by what was taken until
  // it is empty. An interrupted call is simply repeated.
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return ::fsync(fd) == 0;
}

void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string AtomicFile::Write(const std::filesystem::path& target,
                              std::span<const std::uint8_t> bytes, Existing existing,
                              unsigned mode) {
  SodiumLibrary::Ready();
  std::error_code error;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  if (error) return "cannot make its folder: " + error.message();
  std::filesystem::path temporary = TemporaryBeside(target);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return Failure("cannot create", errno);
  bool written = WriteAll(fd, bytes);
  // Saved at once, because close and unlink may overwrite errno.
  int writeError = errno;
  ::close(fd);
  if (!written) {
    ::unlink(temporary.c_str());
    return Failure("cannot write", writeError);
  }
  // rename replaces an existing target in one step, while link fails with EEXIST if the name is
  // taken, so no separate existence check can race with another writer.
  int placed = existing == Existing::Replace ? ::rename(temporary.c_str(), target.c_str())
                                             : ::link(temporary.c_str(), target.c_str());
  int placeError = errno;
  // After a successful link the temporary name is a second name for the same file and has to go.
  // After a successful rename it no longer exists.
  if (placed != 0 || existing == Existing::Refuse) ::unlink(temporary.c_str());
  if (placed != 0) {
    return placeError == EEXIST ? "already exists; not replaced"
                                : Failure("cannot write", placeError);
  }
  // The new name lives in the folder, so the folder is flushed too. This is best effort: a failure
  // here does not change the result.
  SyncFolder(target.parent_path());
  return {};
}

std::string AtomicFile::Write(const std::filesystem::path& target, std::string_view text,
                              Existing existing, unsigned mode) {
  return Write(target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
               existing, mode);
}

}  // namespace Pack
