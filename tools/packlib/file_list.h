#pragma once
// Internal: res_list.txt, the version it belongs to (VersionName and VersionCode, as in
// version.txt) and the list of bundle files with their fingerprints and the version in which
// each last changed. The version is part of the signed bytes, so that a device can tell a list
// served for another version. A list read from an earlier package may name none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/packlib/problem_list.h"
#include "tools/packlib/version_file.h"

namespace Pack {

struct FileListItem {
  std::string name;
  std::string filePath;  // below res/
  std::string hash;
  std::int64_t fileLength = 0;
  std::int32_t versionCode = 0;
};

class FileList {
 public:
  FileList() = default;
  FileList(std::vector<FileListItem> items, std::optional<VersionFile> version);

  // Nothing, with problems added for `file`, for a list that is not one.
  static std::optional<FileList> Parse(std::string_view text, std::string_view file,
                                       ProblemList& problems);
  // {"VersionName": ..., "VersionCode": ..., "Items": [...]} with the items sorted by name.
  std::string Write() const;

  const std::vector<FileListItem>& Items() const { return mItems; }
  const std::optional<VersionFile>& Version() const { return mVersion; }
  const FileListItem* Find(std::string_view name) const;

 private:
  std::vector<FileListItem> mItems;  // sorted by name
  std::optional<VersionFile> mVersion;
};

}  // namespace Pack
