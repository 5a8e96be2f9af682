/*
 * Reads, writes and searches the list of bundle files. Parse checks the JSON strictly and gives
 * either a complete list or nothing; Write produces the same shape again. The constructor sorts
 * the items by name, and both the order of the written file and the binary search in Find depend
 * on that.
 */
#include "tools/packlib/file_list.h"

#include <algorithm>
#include <limits>

#include "tools/packlib/json_text.h"

namespace Pack {
namespace {

bool IsString(const Json& item, std::string_view key) {
  auto found = item.find(key);
  return found != item.end() && found->is_string();
}

// A value written with a fraction, such as 12.0, is not an integer here. An unsigned number too
// large for 64 signed bits turns negative when read, so 18446744073709551615 becomes -1 and fails
// a lower bound of 0.
bool IsInteger(const Json& item, std::string_view key, std::int64_t low, std::int64_t high) {
  auto found = item.find(key);
  return found != item.end() && found->is_number_integer() && found->get<std::int64_t>() >= low &&
         found->get<std::int64_t>() <= high;
}

std::optional<FileListItem> ReadItem(const Json& item) {
  // This upper bound, 2147483647, is what makes the narrowing cast of VersionCode below lossless.
  constexpr std::int64_t kMaxCode = std::numeric_limits<std::int32_t>::max();
  if (!item.is_object() || !IsString(item, "Name") || !IsString(item, "FilePath") ||
      !IsString(item, "Hash") ||
      !IsInteger(item, "FileLength", 0, std::numeric_limits<std::int64_t>::max()) ||
      !IsInteger(item, "VersionCode", 0, kMaxCode)) {
    return std::nullopt;
  }
  return FileListItem{item["Name"].get<std::string>(), item["FilePath"].get<std::string>(),
                      item["Hash"].get<std::string>(), item["FileLength"].get<std::int64_t>(),
                      static_cast<std::int32_t>(item["VersionCode"].get<std::int64_t>())};
}

}  // namespace

FileList::FileList(std::vector<FileListItem> items, std::optional<VersionFile> version)
    : mItems(std::move(items)), mVersion(std::move(version)) {
  std::sort(mItems.begin(), mItems.end(),
            [](const FileListItem& a, const FileListItem& b) { return a.name < b.name; });
}

std::optional<FileList> FileList::Parse(std::string_view text, std::string_view file,
                                        ProblemList& problems) {
  std::optional<Json> json = JsonText::Parse(text, file, problems);
  if (!json) return std::nullopt;
  // For anything but an object this takes the end iterator, so one test covers both a wrong root
  // and a missing key.
  auto items = json->is_object() ? json->find("Items") : json->end();
  if (items == json->end() || !items->is_array()) {
    problems.Add(file, "expected a JSON object with an Items array");
    return std::nullopt;
  }
  std::optional<VersionFile> version;
  // One of the two keys is enough to call for a valid version, so half a version is not passed
  // over as none. With neither key the list is accepted without a version.
  if (json->contains("VersionName") || json->contains("VersionCode")) {
    version = VersionFile::FromJson(*json, file, problems);
    if (!version) return std::nullopt;
  }
  std::vector<FileListItem> read;
  for (std::size_t i = 0; i < items->size(); ++i) {
    std::optional<FileListItem> item = ReadItem((*items)[i]);
    if (!item) {
      // One bad item rejects the whole list. The index counts from 0, so the third item is
      // reported as Items[2].
      problems.Add(file, "Items[" + std::to_string(i) +
                             "]: expected Name, FilePath, Hash, FileLength and VersionCode");
      return std::nullopt;
    }
    read.push_back(std::move(*item));
  }
  return FileList(std::move(read), std::move(version));
}

std::string FileList::Write() const {
  Json items = Json::array();
  for (const FileListItem& item : mItems) {
    items.push_back({{"Name", item.name},
                     {"FilePath", item.filePath},
                     {"Hash", item.hash},
                     {"FileLength", item.fileLength},
                     {"VersionCode", item.versionCode}});
  }
  Json list = Json::object();
  // A list without a version gets neither key, and Parse accepts it in that form.
  if (mVersion) mVersion->AddTo(list);
  list["Items"] = std::move(items);
  return JsonText::Write(list);
}

const FileListItem* FileList::Find(std::string_view name) const {
  auto found =
      std::lower_bound(mItems.begin(), mItems.end(), name,
                       [](const FileListItem& item, std::string_view n) { return item.name < n; });
  // The search stops at the first name not below the wanted one, which may be another: looking for
  // "b" among "a" and "c" lands on "c". The pointer refers into mItems and is valid only while the
  // list is alive and unchanged.
  return found != mItems.end() && found->name == name ? &*found : nullptr;
}

}  // namespace Pack
