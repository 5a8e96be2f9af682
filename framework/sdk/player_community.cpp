/*
 * Asks the app's Android activity to open the group and reads its answer as a bool.
 */
#include "framework/sdk/player_community.h"

#include "engine/platform/java_value.h"
#include "engine/platform/platform.h"

ENGINE_REGISTER(PlayerCommunity, "PlayerCommunity", Sdk, .AsStatic())

bool PlayerCommunity::JoinQQGroup(const std::string&, const std::string&,
                                  const std::string& android_key) {
  static constexpr const char* kMethod = "joinQQGroup";
  Engine::AndroidBridge& android = Engine::Platform::Current().Android();
  // kMethod goes in twice: as the method to call and as a label for the conversion of its result.
  return Engine::JavaValueAs<bool>(android.CallActivity(kMethod, {android_key}), kMethod);
}

bool PlayerCommunity::JoinDiscord() {
  return true;
}
