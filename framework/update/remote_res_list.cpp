/*
 * Turns the raw bytes of a downloaded file list into a checked object and works out which of its
 * files differ from a local list. Parsing reads the JSON, then demands a version, then tests the
 * items in order; the first fault ends it with a null result and a reason. The comparison relies
 * on those checks, since it matches items by Name and compares hashes as plain text.
 */
#include "framework/update/remote_res_list.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

#include "engine/io/relative_path.h"
#include "framework/res/res_json.h"

namespace Framework {

namespace {

constexpr std::size_t kHashDigits = 64;

// Uppercase digits are refused because ChangedAgainst compares hashes as text: the same digest in
// another case would count as a change.
bool IsHash(std::string_view hash) {
  return hash.size() == kHashDigits && std::all_of(hash.begin(), hash.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Why the item cannot be taken; empty when it can.
std::string CheckItem(const ResFileList::Item& item, std::set<std::string_view>& names,
                      std::set<std::string_view>& paths) {
  const std::string quoted = "\"" + item.Name + "\"";
  if (item.Name.empty()) return "an item has no Name";
  if (!names.insert(item.Name).second) return "the Name " + quoted + " appears twice";
  if (auto path = Engine::RelativePath::Parse(item.FilePath); !path) {
    return "the FilePath of " + quoted + " is not a safe relative path: " + path.Error().Message();
  }
  if (!paths.insert(item.FilePath).second) {
    return "the FilePath \"" + item.FilePath + "\" appears twice";
  }
  if (!IsHash(item.Hash)) return "the Hash of " + quoted + " is not 64 lowercase hex digits";
  if (item.FileLength < 0) return "the FileLength of " + quoted + " is negative";
  return {};
}

}  // namespace

std::shared_ptr<RemoteResList> RemoteResList::Parse(Engine::Bytes bytes, std::string& error) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto list = ResJson::Read<ResFileList>(text, "remote res_list.txt");
  if (!list) {
    error = "the remote res_list.txt is not a valid file list";
    return nullptr;
  }
  // The JSON is read before this move, because `text` is only a view of `bytes`.
  RemoteResList remote(std::move(bytes), std::move(list));
  if (!remote.Version()->IsValid()) {
    error =
        "the remote res_list.txt is refused: it names no version (VersionName and a VersionCode "
        "of 1 or more)";
    return nullptr;
  }
  // Both sets hold views into the strings of the items, so the list must stay alive and unmodified
  // while the loop runs.
  std::set<std::string_view> names;
  std::set<std::string_view> paths;
  for (const ResFileList::Item& item : remote.Items()) {
    error = CheckItem(item, names, paths);
    if (!error.empty()) {
      error = "the remote res_list.txt is refused: " + error;
      return nullptr;
    }
  }
  return std::make_shared<RemoteResList>(std::move(remote));
}

std::shared_ptr<VersionConfig> RemoteResList::Version() const {
  auto version = std::make_shared<VersionConfig>();
  version->VersionName = mList->VersionName;
  version->VersionCode = mList->VersionCode;
  return version;
}

// With a:11 and b:22 held locally and a:11, b:33 and c:44 in this list, the result is b and c. An
// item found only in `local` is not reported. The pointers lead into this object's list and are
// valid only as long as it is. Should `local` repeat a Name, its first entry counts, as emplace
// keeps what is there.
std::vector<const ResFileList::Item*> RemoteResList::ChangedAgainst(
    const ResFileList* local) const {
  std::unordered_map<std::string_view, std::string_view> localHashes;
  if (local) {
    for (const ResFileList::Item& item : local->Items) localHashes.emplace(item.Name, item.Hash);
  }
  std::vector<const ResFileList::Item*> changed;
  for (const ResFileList::Item& item : mList->Items) {
    auto found = localHashes.find(item.Name);
    if (found == localHashes.end() || found->second != item.Hash) changed.push_back(&item);
  }
  return changed;
}

}  // namespace Framework
