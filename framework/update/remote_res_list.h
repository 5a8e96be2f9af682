#pragma once
// The file list as the update host sent it: its exact bytes, kept to be stored unchanged, the
// version it belongs to, and the items, each checked before anything is fetched or written. A
// list is refused whole when it names no version (a VersionName and a VersionCode of 1 or
// more), or an item has an empty or repeated Name, a FilePath that is not a safe relative path
// (absolute, "..", empty segments, backslashes) or repeats another, a Hash that is not 64
// lowercase hex digits, or a negative FileLength.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "framework/app/version_config.h"
#include "framework/res/res_file_list.h"

namespace Framework {

class RemoteResList {
 public:
  // Null, with `error` saying why, for bytes that are not such a list.
  static std::shared_ptr<RemoteResList> Parse(Engine::Bytes bytes, std::string& error);

  RemoteResList(Engine::Bytes bytes, std::shared_ptr<ResFileList> list)
      : mBytes(std::move(bytes)), mList(std::move(list)) {}

  const Engine::Bytes& Bytes() const { return mBytes; }
  // The version the list belongs to, as version.txt is to hold it.
  std::shared_ptr<VersionConfig> Version() const;
  const std::vector<ResFileList::Item>& Items() const { return mList->Items; }
  // The items that `local` lacks, or holds with another Hash, in list order; every item when
  // there is no local list.
  std::vector<const ResFileList::Item*> ChangedAgainst(const ResFileList* local) const;

 private:
  Engine::Bytes mBytes;
  std::shared_ptr<ResFileList> mList;
};

}  // namespace Framework
