#pragma once
// Internal: the source folder of a package, read through checked paths so that nothing it
// links to outside itself is packed.
//
//   version.txt            {"VersionName": "1.0.0", "VersionCode": 1}
//   config/app_config.txt  JSON, copied as it is
//   bundles.json           the bundle rules
//   assets/...             the assets, by full resource name
//   scripts/...            optional Lua sources, "FrameworkHotfix/AppEntry.lua"
//
// Hidden files and folders (names starting with '.') are left out.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/io/package.h"
#include "tools/packlib/problem_list.h"

namespace Pack {

struct SourceFile {
  std::string name;  // below the folder it was listed from
  std::string file;  // as problems name it
  Engine::Bytes bytes;
};

class SourceFolder {
 public:
  // Nothing, with a problem added, when `root` is not a readable folder.
  static std::optional<SourceFolder> Open(const std::filesystem::path& root, ProblemList& problems);

  // How problems name a path below the root.
  std::string Display(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  // Nothing, with a problem added, when the file is missing or unreadable.
  std::optional<std::string> ReadText(std::string_view relative, ProblemList& problems) const;
  // Every file below `folder`, sorted by name; empty when the folder does not exist.
  std::vector<SourceFile> ReadAll(std::string_view folder, ProblemList& problems) const;

 private:
  SourceFolder(std::filesystem::path root, Engine::Package package)
      : mRoot(std::move(root)), mPackage(std::move(package)) {}

  void ReadFolder(const Engine::RelativePath& folder, std::string_view prefix,
                  std::vector<SourceFile>& out, ProblemList& problems) const;

  std::filesystem::path mRoot;
  Engine::Package mPackage;
};

}  // namespace Pack
