#include "framework/app/build_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/io/package.h"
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

enum class KeyRead { Taken, WrongKind, Unknown };

KeyRead ReadString(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) return KeyRead::WrongKind;
  out = value.get<std::string>();
  return KeyRead::Taken;
}

KeyRead ReadCount(const nlohmann::json& value, std::int64_t least, std::int64_t& out) {
  if (!value.is_number_integer() || value.get<std::int64_t>() < least) return KeyRead::WrongKind;
  out = value.get<std::int64_t>();
  return KeyRead::Taken;
}

KeyRead ReadKey(const std::string& key, const nlohmann::json& value, BuildSettings& settings) {
  if (key == "EnableHotUpdate") {
    if (!value.is_boolean()) return KeyRead::WrongKind;
    settings.EnableHotUpdate = value.get<bool>();
    return KeyRead::Taken;
  }
  if (key == "ObbPublicKey") return ReadString(value, settings.ObbPublicKey);
  if (key == "ObbSalt") return ReadString(value, settings.ObbSalt);
  if (key == "UpdateDeadlineSeconds") return ReadCount(value, 1, settings.UpdateDeadlineSeconds);
  if (key == "DownloadMinimumBytesPerSecond") {
    return ReadCount(value, 0, settings.DownloadMinimumBytesPerSecond);
  }
  return KeyRead::Unknown;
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
  if (!package.Exists(*path)) return BuildSettings{};
  auto text = package.ReadText(*path);
  if (!text) return Refuse(name, "cannot be read: " + text.Error().Message());
  return Parse(*text, name);
}

std::optional<BuildSettings> BuildSettings::Parse(std::string_view text, std::string_view name) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Refuse(name, "is not a JSON object");
  BuildSettings settings;
  for (const auto& [key, value] : json.items()) {
    switch (ReadKey(key, value, settings)) {
      case KeyRead::Taken: break;
      case KeyRead::WrongKind:
        return Refuse(name, "gives \"" + key + "\" a value of the wrong kind");
      case KeyRead::Unknown: return Refuse(name, "has the unknown key \"" + key + "\"");
    }
  }
  if (!settings.ObbSalt.empty() && settings.ObbSaltBytes().empty()) {
    return Refuse(name, "has an ObbSalt that is not 20 bytes as 40 hex digits");
  }
  return settings;
}

}  // namespace Framework
