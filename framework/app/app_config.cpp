#include "framework/app/app_config.h"

#include "engine/assets/field_registry.h"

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
      .Field("PolicyUrl", &AppConfig::PolicyUrl);
}

}  // namespace Framework
