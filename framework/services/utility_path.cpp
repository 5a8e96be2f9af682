/*
 * Rewrites and joins path text purely as strings, without touching the file system. Both functions
 * end in the same backslash replacement.
 */
#include "framework/services/utility_path.h"

#include <algorithm>

ENGINE_REGISTER(Framework::Utility::Path, "Framework.Utility.Path", Framework, .AsStatic())

namespace Framework {

namespace {

std::string Regular(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

std::optional<std::string> Utility::Path::GetRegularPath(std::optional<std::string_view> path) {
  if (!path) return std::nullopt;
  return Regular(std::string(*path));
}

std::optional<std::string> Utility::Path::GetCombinePath(std::span<const std::string_view> parts) {
  if (parts.empty()) return std::nullopt;
  std::string path(parts.front());
  // A separator goes in even before an empty part: "a" and "" give "a/".
  for (std::string_view part : parts.subspan(1)) path.append("/").append(part);
  // Replacing after the join also covers backslashes inside the parts.
  return Regular(std::move(path));
}

}  // namespace Framework
