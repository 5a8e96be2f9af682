#pragma once
// Internal: JSON entries are parsed here, so that every kind reports bad JSON alike.

#include <nlohmann/json.hpp>

#include "engine/assets/asset_kind.h"

namespace Engine {

class AssetJson {
 public:
  // Throws AssetFormatError naming the entry and the position of the fault.
  static nlohmann::json Parse(const AssetEntry& entry);
};

}  // namespace Engine
