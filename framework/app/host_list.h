#pragma once
// The hosts of a version answer's host list: {"Hosts": ["a.example.com", ...]}.

#include <string>
#include <vector>

#include "engine/assets/record_asset.h"

namespace Framework {

class HostList final : public Engine::RecordAsset {
  ENGINE_OBJECT(HostList)

 public:
  HostList() = default;

  std::vector<std::string> Hosts;

  static void Fields(Engine::RecordFields<HostList>& fields);
};

}  // namespace Framework
