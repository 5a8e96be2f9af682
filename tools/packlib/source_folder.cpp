/*
 * Reads a package source through Engine::Package, with relative paths parsed before they are used.
 * Open makes the object once the root is known to be a folder; after that single files are read by
 * path, or a whole subtree is gathered by recursion. A bad entry in a subtree adds a problem and
 * is passed over, so the caller must look at the problem list as well as the returned files.
 */
#include "tools/packlib/source_folder.h"

#include <nlohmann/json.hpp>

#include "engine/assets/bundle_limits.h"

namespace Pack {
namespace {

// Serializing a JSON string throws a type_error on bytes that are not UTF-8, which makes the
// library serve as the validator.
bool IsValidUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

}  // namespace

std::optional<SourceFolder> SourceFolder::Open(const std::filesystem::path& root,
                                               ProblemList& problems) {
  std::error_code error;
  // The overload with an error code returns false for a path that cannot be examined, where the
  // other would throw.
  if (!std::filesystem::is_directory(root, error)) {
    problems.Add(root.string(), "not a source folder");
    return std::nullopt;
  }
  Engine::IoResult<Engine::Package> package = Engine::Package::OpenDirectory(root);
  if (!package) {
    problems.Add(root.string(), package.Error().Message());
    return std::nullopt;
  }
  return SourceFolder(root, std::move(*package));
}

std::string SourceFolder::Display(std::string_view relative) const {
  return (mRoot / relative).string();
}

bool SourceFolder::Exists(std::string_view relative) const {
  Engine::IoResult<Engine::RelativePath> path = Engine::RelativePath::Parse(relative);
  // A path that does not parse counts as absent, with no problem added.
  return path && mPackage.Exists(*path);
}

std::optional<std::string> SourceFolder::ReadText(std::string_view relative,
                                                  ProblemList& problems) const {
  Engine::IoResult<Engine::RelativePath> path = Engine::RelativePath::Parse(relative);
  // A parse error is put into the same result type as a read error, so the one branch below
  // reports both.
  Engine::IoResult<std::string> text =
      path ? mPackage.ReadText(*path) : Engine::IoResult<std::string>(path.Error());
  if (!text) {
    problems.Add(Display(relative), text.Error().Code() == Engine::IoErrc::NotFound
                                        ? "missing"
                                        : text.Error().Message());
    return std::nullopt;
  }
  return std::move(*text);
}

std::vector<SourceFile> SourceFolder::ReadAll(std::string_view folder,
                                              ProblemList& problems) const {
  std::vector<SourceFile> files;
  Engine::IoResult<Engine::RelativePath> path = Engine::RelativePath::Parse(folder);
  // A missing folder is no problem here, which lets optional folders be listed without asking
  // first.
  if (path && mPackage.IsDirectory(*path)) ReadFolder(*path, "", files, problems);
  return files;
}

void SourceFolder::ReadFolder(const Engine::RelativePath& folder, std::string_view prefix,
                              std::vector<SourceFile>& out, ProblemList& problems) const {
  Engine::IoResult<std::vector<Engine::DirEntry>> entries = mPackage.List(folder);
  if (!entries) {
    problems.Add(Display(folder.Str()), entries.Error().Message());
    return;
  }
  for (const Engine::DirEntry& entry : *entries) {
    // Comes before the name checks, so hidden entries are neither reported nor entered.
    if (entry.name.starts_with('.')) continue;
    Engine::IoResult<Engine::RelativePath> child = folder.Join(entry.name);
    std::string name = prefix.empty() ? entry.name : std::string(prefix) + "/" + entry.name;
    std::string file = Display(folder.Str() + "/" + entry.name);
    // The length limit applies to the whole name below the listed folder, not to one part of it.
    // Folders are tested too: one with a bad name is reported once and its contents are not
    // visited.
    if (!child || !IsValidUtf8(name) || name.size() > Engine::BundleLimits::kMaxNameLength) {
      problems.Add(file, "the name cannot name an asset (UTF-8, no backslash, at most 1024 bytes)");
      continue;
    }
    if (entry.isDirectory) {
      ReadFolder(*child, name, out, problems);
      continue;
    }
    Engine::IoResult<Engine::Bytes> bytes = mPackage.ReadBytes(*child);
    if (!bytes) {
      problems.Add(file, bytes.Error().Message());
      continue;
    }
    // `name` and `file` are moved from, so this must stay their last use.
    out.push_back({std::move(name), std::move(file), std::move(*bytes)});
  }
}

}  // namespace Pack
