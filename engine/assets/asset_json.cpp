#include "engine/assets/detail/asset_json.h"

#include "engine/assets/asset_format_error.h"

namespace Engine {

nlohmann::json AssetJson::Parse(const AssetEntry& entry) {
  try {
    return nlohmann::json::parse(entry.bytes.begin(), entry.bytes.end());
  } catch (const nlohmann::json::exception& error) {  // parse errors, and numbers out of range
    throw AssetFormatError(entry.Describe() + ": not valid JSON: " + error.what());
  }
}

}  // namespace Engine
