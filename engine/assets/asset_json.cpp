#include "engine/assets/detail/asset_json.h"

#include "engine/assets/asset_format_error.h"
#include "engine/json/json_value.h"

namespace Engine {

nlohmann::json AssetJson::Parse(const AssetEntry& entry) {
  try {
    return nlohmann::json::parse(entry.bytes.begin(), entry.bytes.end());
  } catch (const nlohmann::json::exception& error) {  // parse errors, and numbers out of range
    throw AssetFormatError(JsonValue::NotValidJson(entry.Describe(), error));
  }
}

}  // namespace Engine
