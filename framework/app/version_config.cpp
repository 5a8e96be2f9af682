/*
 * Registers the version configuration as a record asset whose two fields are bound by name, and
 * formats it as display text and as file content.
 */
#include "framework/app/version_config.h"

#include <nlohmann/json.hpp>

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Framework::VersionConfig, "Framework.VersionConfig", Framework,
                .Base<Engine::RecordAsset>())
ENGINE_FIELDS(Framework::VersionConfig)

namespace Framework {

std::string VersionConfig::FullVersion() const {
  return VersionName + "." + std::to_string(VersionCode);
}

// Plain nlohmann::json would sort VersionCode before VersionName; ordered_json keeps the order
// given here. dump() throws if VersionName is not UTF-8.
std::string VersionConfig::ToJson() const {
  return nlohmann::ordered_json{{"VersionName", VersionName}, {"VersionCode", VersionCode}}.dump();
}

void VersionConfig::Fields(Engine::RecordFields<VersionConfig>& fields) {
  fields.Field("VersionName", &VersionConfig::VersionName)
      .Field("VersionCode", &VersionConfig::VersionCode);
}

}  // namespace Framework
