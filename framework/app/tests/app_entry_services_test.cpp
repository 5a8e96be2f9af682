// The outside services in the root's order: crash reports, analytics and notifications while the
// settings load, the three ad managers after the data tables, each frame, focus and pause, and
// the tear-down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/app_entry.h"
#include "framework/sdk/ad_manager.h"
#include "framework/sdk/analytics_manager.h"
#include "framework/sdk/crash_report_manager.h"
#include "framework/sdk/interstitial_ad_manager.h"
#include "framework/sdk/push_notification_manager.h"
#include "framework/sdk/splash_ad_manager.h"
#include "framework/testing/root_test_app.h"

namespace {

using Framework::AppEntry;
using Framework::Sdk::SdkCall;
using State = Framework::Sdk::AdAgent::EAgentState;

// SetUp writes the package and launches the application but does not call Startup, so each test
// decides how far the root gets.
class AppEntryServices : public ::testing::Test {
 protected:
  void SetUp() override {
    app.WriteShippedVersion(R"({"VersionName":"1.0.3","VersionCode":12})");
    app.WriteAppConfig(R"({"AppId":"idle","ChannelId":"store"})");
    app.AddAsset("settings.bundle", "app_settings.sco", R"({"$type":"Framework.AppSettings",
      "Sdk":{
        "CrashReportSdks":[{"AgentName":"Framework.Sdk.CrashReportAgentBugly","AppId":"bugly"}],
        "AnalyticsSdks":[{"AgentName":"Framework.Sdk.AnalyticsAgentThinking","AppKey":"td"}],
        "AdSdks":[{"AgentName":"Framework.Sdk.AdAgentIronSource","AppId":"key",
                   "PreLoadAdOnInitComplete":true}],
        "PushNotifications":[{"AgentName":"Framework.Sdk.PushNotificationAgentLocal",
                              "ChannelId":"farm"}]}})");
    app.AddAsset("tables.bundle", "data_table/strings.txt", "[]");
    app.WritePackage();
    app.Launch();
  }

  // The services in the order the root first called them.
  std::vector<std::string> ServiceOrder() const {
    std::vector<std::string> order;
    for (const SdkCall& call : app.Services().Record().Calls()) {
      // Only neighbouring calls are merged: calls to A, A, B, A give A, B, A. A service that is
      // called again after another one therefore shows up a second time.
      if (call.type == SdkCall::Type::Call && (order.empty() || order.back() != call.service)) {
        order.push_back(call.service);
      }
    }
    return order;
  }

  // Mutable so that the const ServiceOrder can reach the recorded calls through Services().
  mutable Framework::Testing::RootTestApp app;
};

TEST_F(AppEntryServices, StartsTheReportingServicesWithTheSettingsAndTheAdsAfterTheTables) {
  ASSERT_TRUE(AppEntry::Startup());
  // The settings already name an ad agent at this point, yet no ad service has been called:
  // Startup alone does not start the ads.
  EXPECT_EQ(ServiceOrder(),
            (std::vector<std::string>{"Bugly", "ThinkingData", "LocalNotifications"}));
  EXPECT_EQ(Framework::Sdk::AdManager::Inst()->Agent(), nullptr);
  EXPECT_EQ(app.Services().Record().Of("Bugly", "configDefault").at(0).args["version"], "1.0.3.12");
  // The channel comes from ChannelId in the application configuration, not from the settings
  // asset.
  EXPECT_EQ(app.Services()
                .Record()
                .Of("ThinkingData", "setSuperProperties")
                .at(0)
                .args["properties"]["channel"],
            "store");

  AppEntry::HotUpdateComplete();
  // The ad agent is not expected right after HotUpdateComplete, so frames are run until it exists.
  ASSERT_TRUE(app.RunUntil([] { return Framework::Sdk::AdManager::Inst()->Agent() != nullptr; }));
  EXPECT_EQ(ServiceOrder().back(), "IronSource");
  // The single AdSdks entry gives the ad manager and the interstitial manager an agent, while the
  // splash manager stays without one.
  EXPECT_NE(Framework::Sdk::InterstitialAdManager::Inst()->Agent(), nullptr);
  EXPECT_EQ(Framework::Sdk::SplashAdManager::Inst()->Agent(), nullptr);
}

TEST_F(AppEntryServices, TheFramesAdvanceTheAdsAndFocusAndPauseReachThem) {
  ASSERT_TRUE(AppEntry::Startup());
  AppEntry::HotUpdateComplete();
  // The reference is bound while the agent may still be null. The condition below reads it again
  // on each frame, which is why it tests for null before asking for the state.
  const auto& agent = Framework::Sdk::AdManager::Inst()->Agent();
  // The test never asks for a load itself; the settings switch on PreLoadAdOnInitComplete, and the
  // frames carry the agent to Loaded.
  ASSERT_TRUE(app.RunUntil([&] { return agent && agent->MState() == State::Loaded; }));
  AppEntry::OnApplicationPause(true);
  AppEntry::OnApplicationFocus(false);
  // Losing focus reaches the ad service through the same call as a pause, so the two reports give
  // two entries.
  EXPECT_EQ(app.Services().Record().Of("IronSource", "onApplicationPause").size(), 2u);
}

TEST_F(AppEntryServices, DestroyStopsEveryService) {
  ASSERT_TRUE(AppEntry::Startup());
  AppEntry::HotUpdateComplete();
  // Waiting for the agent matters: without it the null checks on the ad managers could pass even
  // if Destroy did nothing.
  ASSERT_TRUE(app.RunUntil([] { return Framework::Sdk::AdManager::Inst()->Agent() != nullptr; }));
  AppEntry::Destroy();
  // The manager instances can still be asked after Destroy; it is their agents that are gone.
  EXPECT_EQ(Framework::Sdk::AdManager::Inst()->Agent(), nullptr);
  EXPECT_EQ(Framework::Sdk::InterstitialAdManager::Inst()->Agent(), nullptr);
  EXPECT_TRUE(Framework::Sdk::AnalyticsManager::Inst()->Agents().empty());
  EXPECT_TRUE(Framework::Sdk::CrashReportManager::Inst()->Agents().empty());
  EXPECT_EQ(Framework::Sdk::PushNotificationManager::Inst()->Agent(), nullptr);
}

}  // namespace
