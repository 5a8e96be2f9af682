/*
 * Binds the stored field names to the members of the configuration record and turns the signing
 * key from hex text into raw bytes. SigningKey decodes anew on each call, so a changed
 * SigningPublicKey takes effect at the next call.
 */
#include "framework/app/app_config.h"

#include <algorithm>

#include "engine/assets/field_registry.h"
#include "engine/core/console.h"
#include "framework/app/hex_bytes.h"

ENGINE_REGISTER(Framework::AppConfig, "Framework.AppConfig", Framework,
                .Base<Engine::RecordAsset>())
ENGINE_FIELDS(Framework::AppConfig)

namespace Framework {

void AppConfig::Fields(Engine::RecordFields<AppConfig>& fields) {
  fields.Field("AppId", &AppConfig::AppId)
      .Field("ChannelId", &AppConfig::ChannelId)
      .Field("VersionServerUrl", &AppConfig::VersionServerUrl)
      .Field("DataCenterServerUrl", &AppConfig::DataCenterServerUrl)
      .Field("community", &AppConfig::community)
      .Field("ShowPolicy", &AppConfig::ShowPolicy)
      .Field("PolicyUrl", &AppConfig::PolicyUrl)
      .Field("SigningPublicKey", &AppConfig::SigningPublicKey);
}

std::optional<Engine::Script::SigningPublicKey> AppConfig::SigningKey() const {
  if (SigningPublicKey.empty()) return std::nullopt;
  Engine::Script::SigningPublicKey key{};
  // The size of the key array goes in as the expected length, so the copy below fills the array
  // exactly: 64 digits give 32 bytes.
  const auto bytes = HexBytes::Decode(SigningPublicKey, key.size());
  if (!bytes) {
    Engine::Console::LogError(
        "AppConfig: SigningPublicKey is not 64 hex digits; no signing key is in effect");
    return std::nullopt;
  }
  std::copy(bytes->begin(), bytes->end(), key.begin());
  return key;
}

}  // namespace Framework
