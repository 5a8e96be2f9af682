/*
 * Holds the parts of ResJson::Read that do not depend on the record type, each turning its
 * reader's exception into one logged error and an empty result.
 */
#include "framework/res/res_json.h"

#include "engine/assets/asset_format_error.h"
#include "engine/core/console.h"
#include "engine/json/json_value.h"

namespace Framework {

std::optional<nlohmann::json> ResJson::Parse(std::string_view text, const std::string& source) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    Engine::Console::LogError(Engine::JsonValue::NotValidJson(source, error));
    return std::nullopt;
  }
}

// False can leave the record partly filled, so Read drops it. Other exception types pass through.
bool ResJson::Fill(const std::string& source,
                   const std::function<void(Engine::FieldReadContext&)>& read) {
  Engine::FieldReadContext context(source);
  try {
    read(context);
    return true;
  } catch (const Engine::AssetFormatError& error) {
    Engine::Console::LogError(error.what());
    return false;
  }
}

}  // namespace Framework
