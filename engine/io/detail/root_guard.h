#pragma once
// Internal to engine_io: turns checked relative paths into full paths below one root on disk,
// refusing any that a symbolic link leads out of it.

#include <filesystem>
#include <string>

#include "engine/io/io_result.h"
#include "engine/io/relative_path.h"

namespace Engine {

class RootGuard {
 public:
  // `root` must be an existing directory.
  static IoResult<RootGuard> Create(const std::filesystem::path& root);

  const std::filesystem::path& Root() const { return mRoot; }
  std::string Describe(const RelativePath& path) const;  // for messages

  // The full path with links followed.
  IoResult<std::filesystem::path> Resolve(const RelativePath& path) const;
  // The entry itself, a link not followed, for deleting or renaming it; never the root.
  IoResult<std::filesystem::path> ResolveEntry(const RelativePath& path) const;
  IoResult<RelativePath> RelativeTo(const std::filesystem::path& fullPath) const;

 private:
  RootGuard(std::filesystem::path root, std::filesystem::path given)
      : mRoot(std::move(root)), mGiven(std::move(given)) {}
  bool Contains(const std::filesystem::path& resolved) const;

  std::filesystem::path mRoot;   // canonical
  std::filesystem::path mGiven;  // as opened, made absolute, for RelativeTo
};

}  // namespace Engine
