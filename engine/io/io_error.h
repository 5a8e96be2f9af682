#pragma once
// The failure of a file operation: a kind to branch on and a message that names the path and,
// where one exists, the folder or archive it was looked up in.

#include <string>
#include <utility>

namespace Engine {

enum class IoErrc {
  InvalidPath,  // refused before touching the disk: absolute, "..", a link out of the root...
  NotFound,
  WrongKind,      // a directory where a file was wanted, or the other way round
  Corrupt,        // an archive or entry that does not read back as it claims to be
  AlreadyExists,  // a file that the caller asked to keep is in the way
  Failed,         // the operating system refused (permissions, full disk, ...)
};

class IoError {
 public:
  IoError(IoErrc code, std::string message) : mCode(code), mMessage(std::move(message)) {}

  IoErrc Code() const { return mCode; }
  const std::string& Message() const { return mMessage; }

 private:
  IoErrc mCode;
  std::string mMessage;
};

}  // namespace Engine
