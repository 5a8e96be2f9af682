/*
 * Gives a test a uniquely named folder for the life of one object, and handles file contents as
 * binary strings so that bytes pass unchanged.
 */
#pragma once
// Test support shared by every module's tests: a temporary folder removed with everything in it
// when it goes, and whole-file reads and writes.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace Engine::Testing {

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
  // A bare name such as "a.txt" has no parent, and there is then nothing to create.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "shell_test") {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    mPath = pattern;
  }
  ~TempFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(mPath, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return mPath; }
  std::filesystem::path operator/(const std::string& relative) const { return mPath / relative; }
  void Write(const std::string& relative, const std::string& content) const {
    WriteFile(mPath / relative, content);
  }

 private:
  std::filesystem::path mPath;
};

}  // namespace Engine::Testing
