#pragma once
// The version configuration, "version.txt": {"VersionName": "1.0.3", "VersionCode": 12}. One
// copy ships with the app; an update writes another into the version folder of this build.

#include <cstdint>
#include <string>

#include "engine/assets/record_asset.h"

namespace Framework {

class VersionConfig final : public Engine::RecordAsset {
  ENGINE_OBJECT(VersionConfig)

 public:
  VersionConfig() = default;

  std::string VersionName;
  std::int32_t VersionCode = 0;

  // "<VersionName>.<VersionCode>", as "1.0.3.12".
  std::string FullVersion() const;
  // A version at all: a name and a code, which starts at 1 (0 is what a record without the key
  // reads as).
  bool IsValid() const { return !VersionName.empty() && VersionCode > 0; }
  // Compact JSON with the two keys in declaration order, as the file is written.
  std::string ToJson() const;

  static void Fields(Engine::RecordFields<VersionConfig>& fields);
};

}  // namespace Framework
