/*
 * Ties the JSON keys of the Sdk settings section to struct members, with one Fields function per
 * record type, and builds the one-line texts for crash report and push settings. The four service
 * records take the shared agent keys through Base and then add their own, so a key that all agents
 * need is added once, in the base. The strings are the keys of the settings asset: renaming one
 * here means changing the asset too.
 */
#include "framework/sdk/sdk_settings.h"

namespace Framework {

void SdkSettings::AgentSettingBase::Fields(Engine::RecordFields<AgentSettingBase>& fields) {
  fields.Field("AgentName", &AgentSettingBase::AgentName)
      .Field("AppId", &AgentSettingBase::AppId)
      .Field("ChannelId", &AgentSettingBase::ChannelId);
}

std::string SdkSettings::CrashReport::FormatToString() const {
  return "AgentName: " + AgentName + ", AppId: " + AppId;
}

void SdkSettings::CrashReport::Fields(Engine::RecordFields<CrashReport>& fields) {
  fields.Base<AgentSettingBase>();
}

void SdkSettings::Analytics::Fields(Engine::RecordFields<Analytics>& fields) {
  fields.Base<AgentSettingBase>()
      .Field("AppKey", &Analytics::AppKey)
      .Field("EnableReportLocation", &Analytics::EnableReportLocation)
      .Field("EventTokens", &Analytics::EventTokens);
}

void SdkSettings::Ad::Fields(Engine::RecordFields<Ad>& fields) {
  fields.Base<AgentSettingBase>()
      .Field("RewardAdUnitId", &Ad::RewardAdUnitId)
      .Field("InterstitialAdUnitId", &Ad::InterstitialAdUnitId)
      .Field("SplashAdUnitId", &Ad::SplashAdUnitId)
      .Field("PreLoadAdOnInitComplete", &Ad::PreLoadAdOnInitComplete)
      .Field("TestDeviceIds", &Ad::TestDeviceIds);
}

// Leaves out AppId and ChannelId, though the record inherits both.
std::string SdkSettings::PushNotification::FormatToString() const {
  return "AgentName: " + AgentName + ", ChannelName: " + ChannelName +
         ", ChannelDesc: " + ChannelDesc;
}

void SdkSettings::PushNotification::Fields(Engine::RecordFields<PushNotification>& fields) {
  fields.Base<AgentSettingBase>()
      .Field("ChannelDesc", &PushNotification::ChannelDesc)
      .Field("ChannelName", &PushNotification::ChannelName);
}

// UsedAdSDKIndex is bound as a plain number, with no check against the length of AdSdks.
void SdkSettings::Fields(Engine::RecordFields<SdkSettings>& fields) {
  fields.Field("CrashReportSdks", &SdkSettings::CrashReportSdks)
      .Field("AnalyticsSdks", &SdkSettings::AnalyticsSdks)
      .Field("UsedAdSDKIndex", &SdkSettings::UsedAdSDKIndex)
      .Field("AdSdks", &SdkSettings::AdSdks)
      .Field("PushNotifications", &SdkSettings::PushNotifications);
}

}  // namespace Framework
