#pragma once
// The settings data asset "app_settings" (a record entry "app_settings.sco" of a bundle):
//
//   {"$type": "Framework.AppSettings", "IsDebug": false, "AppId": "demo",
//    "Sdk": {"UsedAdSDKIndex": 0, "AdSdks": [{"AgentName": "Framework.Sdk.AdAgentIronSource"}]}}

#include <string>

#include "engine/assets/record_asset.h"
#include "framework/sdk/sdk_settings.h"

namespace Framework {

class AppSettings final : public Engine::RecordAsset {
  ENGINE_OBJECT(AppSettings)

 public:
  AppSettings() = default;

  SdkSettings Sdk;
  bool IsDebug = false;  // debug build of the services
  bool SkipGuide = false;
  std::string AppId;
  std::string StoreRateUsURL;  // the store page for rating the app

  static void Fields(Engine::RecordFields<AppSettings>& fields);
};

}  // namespace Framework
