#pragma once
// The application configuration, "config/app_config.txt", shipped with the app and never
// downloaded. An empty DataCenterServerUrl means the app has no game server.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/record_asset.h"
#include "engine/script/script_package.h"
#include "framework/app/e_player_community.h"

namespace Framework {

class AppConfig final : public Engine::RecordAsset {
  ENGINE_OBJECT(AppConfig)

 public:
  AppConfig() = default;

  std::string AppId;                          // the app at the version server
  std::string ChannelId;                      // distribution channel
  std::vector<std::string> VersionServerUrl;  // tried in order
  std::string DataCenterServerUrl;            // the game server
  EPlayerCommunity community = EPlayerCommunity::QQGroup;
  bool ShowPolicy = false;  // ask for consent to the privacy policy at boot
  std::string PolicyUrl;
  // The Ed25519 key, as 64 hex digits from `pack keygen`, that script packages and the
  // downloaded file list must be signed with; empty = none.
  std::string SigningPublicKey;

  // The key's bytes; nullopt when it is empty, and (with an error on the console) when it is
  // not 64 hex digits.
  std::optional<Engine::Script::SigningPublicKey> SigningKey() const;

  static void Fields(Engine::RecordFields<AppConfig>& fields);
};

}  // namespace Framework
