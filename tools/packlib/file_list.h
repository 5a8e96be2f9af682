#pragma once
// Internal: res_list.txt, the list of bundle files with their fingerprints and the version in
// which each last changed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/packlib/problem_list.h"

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
  explicit FileList(std::vector<FileListItem> items);

  // Nothing, with problems added for `file`, for a list that is not one.
  static std::optional<FileList> Parse(std::string_view text, std::string_view file,
                                       ProblemList& problems);
  // {"Items": [...]} with the items sorted by name.
  std::string Write() const;

  const std::vector<FileListItem>& Items() const { return mItems; }
  const FileListItem* Find(std::string_view name) const;

 private:
  std::vector<FileListItem> mItems;  // sorted by name
};

}  // namespace Pack
