#pragma once
// The two file lists (shipped, downloaded) and the rule that picks a bundle's copy. The lists
// load on the first lookup and stay in memory; while OnlyUseShippedAssets is set the
// downloaded list is never read. An item whose FilePath would leave its res folder (absolute,
// "..", backslashes) is refused with a warning and treated as absent. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/type_builder.h"
#include "framework/res/res_file_list.h"

namespace Framework {

class ResFileInfoCache {
  ENGINE_TYPE(ResFileInfoCache)

 public:
  // Looked up by any string view without copying the name.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  using FileMap = std::unordered_map<std::string, ResFileList::Item, NameHash, std::equal_to<>>;

  ResFileInfoCache() = delete;

  // Loads the shipped list and, unless OnlyUseShippedAssets is set, the downloaded one.
  static bool LoadFileList();
  // The downloaded list of the version folder; false (the previous lookups stay) when it is
  // missing or unreadable.
  static bool LoadPersistentDataFileList();
  // False while OnlyUseShippedAssets is set; otherwise LoadPersistentDataFileList.
  static bool ReLoadPersistentDataFileList();

  static void CacheFileList(FileMap& map, const ResFileList& list);
  // Null when `map` is null or has no item of that name.
  static const ResFileList::Item* GetFileInfo(const FileMap* map, std::string_view name);

  // The copy rule: true with the shipped FilePath in `fileName` when the read-only copy is to
  // be used; false with the downloaded FilePath when a downloaded item is newer (higher
  // VersionCode) and different (other Hash); false with `fileName` empty when the shipped list
  // does not name the bundle.
  static bool IsResInShippedAssets(const std::string& resName, std::string& fileName);

  // Set while no downloaded version file is in effect; the application root clears it.
  static bool OnlyUseShippedAssets();
  static void SetOnlyUseShippedAssets(bool value);

  static const std::shared_ptr<ResFileList>& ShippedAssetsFiles();
  static const std::shared_ptr<ResFileList>& PersistentDataFiles();

  // Forgets both lists and sets OnlyUseShippedAssets, as at process start.
  static void Reset();
};

}  // namespace Framework
