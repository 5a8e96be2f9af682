#include "framework/app/build_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/io/package.h"
#include "engine/json/json_read_error.h"
#include "engine/json/json_value.h"
#include "framework/app/hex_bytes.h"

namespace Framework {

namespace {

constexpr std::size_t kObbSaltSize = 20;

BuildSettings& CurrentSettings() {
  static BuildSettings sCurrent;
  return sCurrent;
}

std::optional<BuildSettings> Refuse(std::string_view name, std::string_view why) {
  Engine::Console::LogError("Build settings " + std::string(name) + " " + std::string(why));
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> BuildSettings::ObbSaltBytes() const {
  return HexBytes::Decode(ObbSalt, kObbSaltSize).value_or(std::vector<std::uint8_t>{});
}

const BuildSettings& BuildSettings::Current() {
  return CurrentSettings();
}

void BuildSettings::SetCurrent(BuildSettings settings) {
  CurrentSettings() = std::move(settings);
}

void BuildSettings::ResetCurrent() {
  CurrentSettings() = BuildSettings{};
}

std::optional<BuildSettings> BuildSettings::LoadFromPackage(const Engine::Package& package) {
  const std::string name = package.Name() + "/" + std::string(FilePath);
  auto path = Engine::RelativePath::Parse(FilePath);
  // A missing file is no failure and gives the defaults, whereas one that exists but cannot be
  // read is refused.
  if (!package.Exists(*path)) return BuildSettings{};
  auto text = package.ReadText(*path);
  if (!text) return Refuse(name, "cannot be read: " + text.Error().Message());
  return Parse(*text, name);
}

std::optional<BuildSettings> BuildSettings::Parse(std::string_view text, std::string_view name) {
  const std::string source = "Build settings " + std::string(name);
  BuildSettings settings;
  try {
    const nlohmann::json json = Engine::JsonValue::Parse(text, source);
    const Engine::JsonObject object = Engine::JsonValue(json, source).Object(
        {"EnableHotUpdate", "ObbPublicKey", "ObbSalt", "UpdateDeadlineSeconds",
         "DownloadMinimumBytesPerSecond"});
    if (auto value = object.Find("EnableHotUpdate")) settings.EnableHotUpdate = value->Bool();
    if (auto value = object.Find("ObbPublicKey")) settings.ObbPublicKey = value->String();
    if (auto value = object.Find("UpdateDeadlineSeconds")) {
      settings.UpdateDeadlineSeconds = value->Integer<std::int64_t>(1);
    }
    if (auto value = object.Find("DownloadMinimumBytesPerSecond")) {
      settings.DownloadMinimumBytesPerSecond = value->Integer<std::int64_t>(0);
    }
    if (auto value = object.Find("ObbSalt")) {
      settings.ObbSalt = value->String();
      if (!settings.ObbSalt.empty() && settings.ObbSaltBytes().empty()) {
        value->Fail("not 20 bytes as 40 hex digits");
      }
    }
  } catch (const Engine::JsonReadError& error) {
    Engine::Console::LogError(error.what());
    return std::nullopt;
  }
  return settings;
}

}  // namespace Framework
