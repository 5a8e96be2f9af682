{
  "$type": "Framework.AppSettings",
  "IsDebug": true,
  "SkipGuide": false,
  "AppId": "idle-farm-demo",
  "StoreRateUsURL": "market://details?id=com.tessarine.idlefarm",
  "Sdk": {
    "CrashReportSdks": [
      {"AgentName": "Framework.Sdk.CrashReportAgentBugly", "AppId": "demo-bugly-app", "ChannelId": "demo"}
    ],
    "AnalyticsSdks": [
      {"AgentName": "Framework.Sdk.AnalyticsAgentThinking", "AppKey": "demo-thinking-project", "ChannelId": "demo"},
      {"AgentName": "Framework.Sdk.AnalyticsAgentFirebase", "AppKey": "demo-firebase-project", "ChannelId": "demo"},
      {"AgentName": "Framework.Sdk.AnalyticsAgentFacebook", "AppKey": "demo-facebook-app", "ChannelId": "demo"},
      {"AgentName": "Framework.Sdk.AnalyticsAgentAdjust", "AppKey": "demoadjust01", "ChannelId": "demo",
       "EventTokens": {"DoubleRewardAdExpose": "dr0exp", "DoubleRewardAdClick": "dr0clk",
                       "DoubleRewardAdSuccess": "dr0suc"}}
    ],
    "UsedAdSDKIndex": 0,
    "AdSdks": [
      {"AgentName": "Framework.Sdk.AdAgentIronSource", "AppId": "demo-ironsource-key", "ChannelId": "demo",
       "PreLoadAdOnInitComplete": true}
    ],
    "PushNotifications": [
      {"AgentName": "Framework.Sdk.PushNotificationAgentLocal", "ChannelId": "farm",
       "ChannelName": "Farm", "ChannelDesc": "News from the farm"}
    ]
  }
}
