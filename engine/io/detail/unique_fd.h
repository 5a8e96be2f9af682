/*
 * Closes a descriptor exactly when its owner is destroyed, reset or assigned another; -1 means it
 * holds none. Moving empties the source, so one descriptor is not closed twice.
 */
#pragma once
// Internal to engine_io: owns a POSIX file descriptor.

#include <unistd.h>

#include <utility>

namespace Engine {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : mFd(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : mFd(std::exchange(other.mFd, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.mFd, -1));
    return *this;
  }
  ~UniqueFd() { Reset(); }

  int Get() const { return mFd; }
  bool Valid() const { return mFd >= 0; }
  // `fd` must not be the one already held, which would be closed and then kept.
  void Reset(int fd = -1) {
    if (mFd >= 0) ::close(mFd);
    mFd = fd;
  }

 private:
  int mFd = -1;
};

}  // namespace Engine
