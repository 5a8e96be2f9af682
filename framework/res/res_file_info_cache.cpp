// The lists are kept as read (for whoever wants them whole) and, for lookups, as maps from Name
// to a copy of the item: a failed reload empties a list but keeps the previous map, so the maps
// must not point into the lists.

#include "framework/res/res_file_info_cache.h"

#include <optional>

#include "engine/core/console.h"
#include "engine/io/relative_path.h"
#include "framework/res/res_define.h"
#include "framework/res/res_manager.h"

ENGINE_REGISTER(Framework::ResFileInfoCache, "Framework.ResFileInfoCache", Framework, .AsStatic())

namespace Framework {

namespace {

struct CacheState {
  bool onlyUseShippedAssets = true;
  std::shared_ptr<ResFileList> mShippedAssetsFiles;
  std::shared_ptr<ResFileList> mPersistentDataFiles;
  std::optional<ResFileInfoCache::FileMap> mCachedShippedAssetsFiles;
  std::optional<ResFileInfoCache::FileMap> mCachedPersistentDataFiles;
};

// The state is built on the first call, so it does not depend on the order in which source files
// are initialised.
CacheState& State() {
  static CacheState sState;
  return sState;
}

// The pointer looks into the optional, so it must not be kept across a load or a Reset.
const ResFileInfoCache::FileMap* MapOrNull(const std::optional<ResFileInfoCache::FileMap>& map) {
  return map ? &*map : nullptr;
}

bool StaysInFolder(const ResFileList::Item& item) {
  if (Engine::RelativePath::Parse(item.FilePath)) return true;
  Engine::Console::LogWarning("res_list: refused \"" + item.Name + "\": its FilePath \"" +
                              item.FilePath + "\" leaves the res folder");
  return false;
}

}  // namespace

bool ResFileInfoCache::LoadFileList() {
  CacheState& state = State();
  state.mShippedAssetsFiles = ResManager::LoadJsonFromShippedAssetsSync<ResFileList>(
      std::string(ResDefine::ResFolderName) + "/" + std::string(ResDefine::ResFileListFilePath));
  // The downloaded list is not tried without a shipped one, because IsResInShippedAssets refuses a
  // bundle that the shipped list does not name.
  if (!state.mShippedAssetsFiles) return false;
  state.mCachedShippedAssetsFiles.emplace();
  CacheFileList(*state.mCachedShippedAssetsFiles, *state.mShippedAssetsFiles);
  if (state.onlyUseShippedAssets) return true;
  // The result of the downloaded list becomes the result of the whole load, so false can also mean
  // that the shipped lookups are ready and in use.
  return LoadPersistentDataFileList();
}

bool ResFileInfoCache::LoadPersistentDataFileList() {
  CacheState& state = State();
  state.mPersistentDataFiles =
      ResManager::LoadJsonFromPersistentDataSync<ResFileList>(ResDefine::ResFileListFilePath);
  if (!state.mPersistentDataFiles) {
    Engine::Console::LogWarning(
        "res_list: the version folder has no readable file list; using the shipped files");
    return false;
  }
  if (!state.mCachedPersistentDataFiles) state.mCachedPersistentDataFiles.emplace();
  CacheFileList(*state.mCachedPersistentDataFiles, *state.mPersistentDataFiles);
  return true;
}

bool ResFileInfoCache::ReLoadPersistentDataFileList() {
  if (State().onlyUseShippedAssets) return false;
  return LoadPersistentDataFileList();
}

// The map is cleared first, so item pointers that GetFileInfo gave out earlier become invalid.
// When the list names a bundle twice, emplace keeps the first item.
void ResFileInfoCache::CacheFileList(FileMap& map, const ResFileList& list) {
  map.clear();
  map.reserve(list.Items.size());
  for (const ResFileList::Item& item : list.Items) {
    if (StaysInFolder(item)) map.emplace(item.Name, item);
  }
}

const ResFileList::Item* ResFileInfoCache::GetFileInfo(const FileMap* map, std::string_view name) {
  if (!map) return nullptr;
  auto found = map->find(name);
  return found == map->end() ? nullptr : &found->second;
}

bool ResFileInfoCache::IsResInShippedAssets(const std::string& resName, std::string& fileName) {
  CacheState& state = State();
  // Tests the list and not the map, so a failed load is tried again on the next lookup. The result
  // can be ignored: a map that was never built gives null below.
  if (!state.mShippedAssetsFiles) LoadFileList();
  const ResFileList::Item* shipped =
      GetFileInfo(MapOrNull(state.mCachedShippedAssetsFiles), resName);
  const ResFileList::Item* downloaded =
      GetFileInfo(MapOrNull(state.mCachedPersistentDataFiles), resName);
  if (!shipped) {
    // GetResPath takes an empty name to mean an unknown bundle, so whatever the caller's string
    // held before must go.
    fileName.clear();
    return false;
  }
  // Both conditions must hold. With a shipped item of version 3 and hash "a", a downloaded version
  // 5 with hash "b" is chosen; version 5 with hash "a" has the same content, so the shipped copy
  // serves; version 3 or lower loses whatever its hash.
  if (downloaded && downloaded->VersionCode > shipped->VersionCode &&
      downloaded->Hash != shipped->Hash) {
    fileName = downloaded->FilePath;
    return false;
  }
  fileName = shipped->FilePath;
  return true;
}

bool ResFileInfoCache::OnlyUseShippedAssets() {
  return State().onlyUseShippedAssets;
}
void ResFileInfoCache::SetOnlyUseShippedAssets(bool value) {
  State().onlyUseShippedAssets = value;
}

const std::shared_ptr<ResFileList>& ResFileInfoCache::ShippedAssetsFiles() {
  return State().mShippedAssetsFiles;
}

const std::shared_ptr<ResFileList>& ResFileInfoCache::PersistentDataFiles() {
  return State().mPersistentDataFiles;
}

// Lists, maps and the flag are replaced together, so the next lookup loads the shipped list again.
void ResFileInfoCache::Reset() {
  State() = CacheState();
}

}  // namespace Framework
