#include "framework/app/app_config.h"
#include "framework/app/bindings/app_binding_list.h"
#include "framework/app/e_player_community.h"

namespace Framework::AppBindings {

// Read-only: the configuration is the shipped file's, for the whole run.
void BindAppConfig(Bindings& bindings) {
  bindings.Enum<EPlayerCommunity>("Framework.EPlayerCommunity")
      .Value("QQGroup", EPlayerCommunity::QQGroup)
      .Value("Discord", EPlayerCommunity::Discord);
  bindings.Class<AppConfig>()
      .Property("AppId", [](const AppConfig& self) { return self.AppId; })
      .Property("ChannelId", [](const AppConfig& self) { return self.ChannelId; })
      .Property("VersionServerUrl", [](const AppConfig& self) { return self.VersionServerUrl; })
      .Property("DataCenterServerUrl",
                [](const AppConfig& self) { return self.DataCenterServerUrl; })
      .Property("community", [](const AppConfig& self) { return self.community; })
      .Property("ShowPolicy", [](const AppConfig& self) { return self.ShowPolicy; })
      .Property("PolicyUrl", [](const AppConfig& self) { return self.PolicyUrl; });
}

}  // namespace Framework::AppBindings
