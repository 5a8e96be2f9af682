#pragma once
// A list of bundle files, "res_list.txt": {"Items": [{"Name", "FilePath", "Hash", "FileLength",
// "VersionCode"}, ...]}. One ships with the app; the last one downloaded sits in the version
// folder. Registered as a record too, so a bundle may carry one.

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

  std::vector<Item> Items;

  static void Fields(Engine::RecordFields<ResFileList>& fields);
};

}  // namespace Framework
