/*
 * Registers the settings record and binds its members to the keys used in the asset's text, so a
 * key renamed here no longer matches assets already written.
 */
#include "framework/app/app_settings.h"

#include "engine/assets/field_registry.h"

ENGINE_REGISTER(Framework::AppSettings, "Framework.AppSettings", Framework,
                .Base<Engine::RecordAsset>())
ENGINE_FIELDS(Framework::AppSettings)

namespace Framework {

void AppSettings::Fields(Engine::RecordFields<AppSettings>& fields) {
  fields.Field("Sdk", &AppSettings::Sdk)
      .Field("IsDebug", &AppSettings::IsDebug)
      .Field("SkipGuide", &AppSettings::SkipGuide)
      .Field("AppId", &AppSettings::AppId)
      .Field("StoreRateUsURL", &AppSettings::StoreRateUsURL);
}

}  // namespace Framework
