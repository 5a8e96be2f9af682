#pragma once
// A list of bundle files, "res_list.txt": {"VersionName", "VersionCode", "Items": [{"Name",
// "FilePath", "Hash", "FileLength", "VersionCode"}, ...]}. One ships with the app; the last one
// downloaded sits in the version folder. The version the list belongs to is part of the signed
// bytes of a downloaded list, so that a list cannot be passed off for another version; lists
// made before it was written read as naming none. Registered as a record too, so a bundle may
// carry one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/record_asset.h"

namespace Framework {

class ResFileList final : public Engine::RecordAsset {
  ENGINE_OBJECT(ResFileList)

 public:
  struct Item {
    std::string Name;      // the bundle's name, as the manifest uses it
    std::string FilePath;  // relative to the res folder that holds the file
    std::string Hash;      // compared only for equality
    std::int64_t FileLength = 0;
    std::int32_t VersionCode = 0;  // the resource version in which the file last changed

    static void Fields(Engine::RecordFields<Item>& fields);
  };

  ResFileList() = default;

  std::string VersionName;       // the version of version.txt that this list belongs to
  std::int32_t VersionCode = 0;  // its code; 0 when the list names none
  std::vector<Item> Items;

  static void Fields(Engine::RecordFields<ResFileList>& fields);
};

}  // namespace Framework
