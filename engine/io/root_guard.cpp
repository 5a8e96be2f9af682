/*
 * Keeps paths inside one root folder. Create stores the root twice, canonical and as given;
 * Resolve follows the links in a relative path and accepts the result only if it is still below
 * the canonical root. RelativeTo goes the other way and accepts full paths in either spelling.
 * Both directions rest on the text comparison in Below.
 */
#include "engine/io/detail/root_guard.h"

#include <optional>
#include <string_view>
#include <system_error>

namespace Engine {
namespace {

// A path ending in a slash has an empty file name, and its parent is the same path without the
// slash: "/a/b/" becomes "/a/b".
std::filesystem::path WithoutTrailingSlash(std::filesystem::path path) {
  return path.has_filename() ? path : path.parent_path();
}

// The part of `full` below `root`, or nothing when `full` is not below it.
std::optional<std::string_view> Below(std::string_view full, std::string_view root) {
  if (full == root) return std::string_view();
  if (root.ends_with('/')) root.remove_suffix(1);  // the file system's root
  // The slash test keeps siblings out: with root "/data", "/datax/a" has the same prefix but an
  // 'x' at index 5. The size test refuses "/data/", which has nothing after the slash.
  if (full.size() <= root.size() + 1 || !full.starts_with(root) || full[root.size()] != '/') {
    return std::nullopt;
  }
  return full.substr(root.size() + 1);
}

}  // namespace

IoResult<RootGuard> RootGuard::Create(const std::filesystem::path& root) {
  std::error_code error;
  // canonical needs the folder to exist and resolves its links, so later comparisons have a
  // link-free prefix.
  std::filesystem::path canonical = std::filesystem::canonical(root, error);
  if (error) {
    IoErrc code = error == std::errc::no_such_file_or_directory ? IoErrc::NotFound : IoErrc::Failed;
    return IoError(code, "cannot open folder " + root.string() + ": " + error.message());
  }
  if (!std::filesystem::is_directory(canonical, error)) {
    return IoError(IoErrc::WrongKind, root.string() + " is not a directory");
  }
  // Made absolute but with links left in, so that paths built from the caller's own spelling of
  // the root are recognised too.
  std::filesystem::path given = std::filesystem::absolute(root, error).lexically_normal();
  return RootGuard(std::move(canonical), WithoutTrailingSlash(std::move(given)));
}

std::string RootGuard::Describe(const RelativePath& path) const {
  return "\"" + path.Str() + "\" in " + mRoot.string();
}

IoResult<std::filesystem::path> RootGuard::Resolve(const RelativePath& path) const {
  if (path.IsRoot()) return mRoot;
  std::error_code error;
  // The weak form accepts a tail that does not exist yet, so a file about to be created can be
  // resolved as well.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(mRoot / path.Str(), error);
  if (error) {
    return IoError(IoErrc::InvalidPath,
                   "refused path " + Describe(path) + ": cannot resolve: " + error.message());
  }
  if (!Contains(resolved)) {
    return IoError(IoErrc::InvalidPath,
                   "refused path " + Describe(path) + ": a symbolic link leads outside the folder");
  }
  return resolved;
}

// Resolves only the parent and appends the last segment as it stands, so the result names a link
// itself and not its target. The target is resolved too, purely to refuse a link that leads
// outside.
IoResult<std::filesystem::path> RootGuard::ResolveEntry(const RelativePath& path) const {
  if (path.IsRoot()) {
    return IoError(IoErrc::InvalidPath, "refused path " + Describe(path) + ": the folder itself");
  }
  IoResult<std::filesystem::path> target = Resolve(path);
  if (!target) return target.Error();
  IoResult<std::filesystem::path> parent = Resolve(path.Parent());
  if (!parent) return parent.Error();
  return *parent / std::string(path.FileName());
}

IoResult<RelativePath> RootGuard::RelativeTo(const std::filesystem::path& fullPath) const {
  std::string full = fullPath.generic_string();
  for (const std::filesystem::path* root : {&mRoot, &mGiven}) {
    if (std::optional<std::string_view> rest = Below(full, root->generic_string())) {
      if (rest->empty()) return RelativePath();
      // The remainder is still unchecked text; Parse refuses something like "a/../../x", which
      // passes the prefix comparison.
      return RelativePath::Parse(*rest);
    }
  }
  return IoError(IoErrc::InvalidPath, "refused path \"" + full + "\": not below " + mRoot.string());
}

bool RootGuard::Contains(const std::filesystem::path& resolved) const {
  return Below(resolved.generic_string(), mRoot.generic_string()).has_value();
}

}  // namespace Engine
