#pragma once
// Opens the player community's group through the app's Android plugin; the configuration's
// `community` says which one the app links to. An error raised on the Android side reaches the
// caller unchanged. Main thread only.

#include <string>

#include "engine/core/type_builder.h"

class PlayerCommunity {
  ENGINE_TYPE(PlayerCommunity)

 public:
  PlayerCommunity() = delete;

  // Only `android_key` goes to the plugin; the other two are for iOS.
  static bool JoinQQGroup(const std::string& ios_key, const std::string& ios_uid,
                          const std::string& android_key);
  // Does nothing.
  static bool JoinDiscord();
};
