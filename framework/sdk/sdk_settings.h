#pragma once
// The per-service settings of the settings asset (AppSettings::Sdk): which agent classes serve
// crash reports, analytics, ads and push notifications, each named by its full class name
// ("Framework.Sdk.AdAgentIronSource"), with the ids that the service needs:
//
//   "Sdk": {
//     "CrashReportSdks": [{"AgentName": "Framework.Sdk.CrashReportAgentBugly", "AppId": "..."}],
//     "AnalyticsSdks": [{"AgentName": "Framework.Sdk.AnalyticsAgentAdjust", "AppKey": "...",
//                        "EventTokens": {"RemoveAdClick": "abc123"}}],
//     "UsedAdSDKIndex": 0,
//     "AdSdks": [{"AgentName": "Framework.Sdk.AdAgentIronSource", "AppId": "<app key>",
//                 "PreLoadAdOnInitComplete": true}],
//     "PushNotifications": [{"AgentName": "Framework.Sdk.PushNotificationAgentLocal",
//                            "ChannelId": "farm", "ChannelName": "Farm", "ChannelDesc": "..."}]
//   }

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/record_fields.h"

namespace Framework {

struct SdkSettings {
  struct AgentSettingBase {
    std::string AgentName;  // full class name of the agent
    std::string AppId;      // the service's id for this app
    std::string ChannelId;  // distribution channel, for services that take one

    static void Fields(Engine::RecordFields<AgentSettingBase>& fields);
  };

  struct CrashReport : AgentSettingBase {
    // "AgentName: <AgentName>, AppId: <AppId>"
    std::string FormatToString() const;

    static void Fields(Engine::RecordFields<CrashReport>& fields);
  };

  struct Analytics : AgentSettingBase {
    std::string AppKey;  // the analytics service's project key
    bool EnableReportLocation = false;
    // Attribution agents: the service account's event token for each scene name.
    std::map<std::string, std::string> EventTokens;

    static void Fields(Engine::RecordFields<Analytics>& fields);
  };

  struct Ad : AgentSettingBase {
    std::string RewardAdUnitId;
    std::string InterstitialAdUnitId;
    std::string SplashAdUnitId;
    bool PreLoadAdOnInitComplete = false;  // load the first ad once the service is ready
    std::vector<std::string> TestDeviceIds;

    static void Fields(Engine::RecordFields<Ad>& fields);
  };

  struct PushNotification : AgentSettingBase {
    std::string ChannelDesc;
    std::string ChannelName;

    // "AgentName: <AgentName>, ChannelName: <ChannelName>, ChannelDesc: <ChannelDesc>"
    std::string FormatToString() const;

    static void Fields(Engine::RecordFields<PushNotification>& fields);
  };

  std::vector<CrashReport> CrashReportSdks;
  std::vector<Analytics> AnalyticsSdks;
  std::int32_t UsedAdSDKIndex = 0;  // the one entry of AdSdks in use
  std::vector<Ad> AdSdks;
  std::vector<PushNotification> PushNotifications;

  static void Fields(Engine::RecordFields<SdkSettings>& fields);
};

}  // namespace Framework
