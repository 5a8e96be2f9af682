/*
 * Lets scripts call the static join functions; JoinQQGroup takes the keys of both platforms in one
 * call, the iOS pair before the Android key.
 */
#include "framework/host/bindings/binding_list.h"
#include "framework/sdk/player_community.h"

namespace Framework::HostBindings {

void BindPlayerCommunity(Bindings& bindings) {
  bindings.Class<::PlayerCommunity>()
      .StaticMethod("JoinQQGroup", &::PlayerCommunity::JoinQQGroup,
                    {"ios_key", "ios_uid", "android_key"})
      .StaticMethod("JoinDiscord", &::PlayerCommunity::JoinDiscord);
}

}  // namespace Framework::HostBindings
