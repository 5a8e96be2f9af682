// Crash reports and local notifications over the simulated services.

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "framework/sdk/android_push_notification.h"
#include "framework/sdk/crash_report_agent_bugly.h"
#include "framework/sdk/crash_report_manager.h"
#include "framework/sdk/push_notification_manager.h"
#include "framework/sdk/sdk_clock.h"
#include "framework/sdk/simulated_local_notification_client.h"
#include "framework/sdk/simulated_reporting_clients.h"
#include "sdk_test_support.h"

namespace {

using namespace std::chrono_literals;
using Framework::SdkSettings;
using Framework::Sdk::CrashReportManager;
using Framework::Sdk::PushNotificationManager;

// Only the app id varies between callers; the channel "store" set here is what the configDefault
// check expects back.
SdkSettings::CrashReport Bugly(std::string appId) {
  SdkSettings::CrashReport settings;
  settings.AgentName = "Framework.Sdk.CrashReportAgentBugly";
  settings.AppId = std::move(appId);
  settings.ChannelId = "store";
  return settings;
}

// Name and description are fixed, so two settings built here differ only in their channel id,
// which lets a test tell which one was used.
SdkSettings::PushNotification Local(std::string channel) {
  SdkSettings::PushNotification settings;
  settings.AgentName = "Framework.Sdk.PushNotificationAgentLocal";
  settings.ChannelId = std::move(channel);
  settings.ChannelName = "Farm";
  settings.ChannelDesc = "News from the farm";
  return settings;
}

// The SdkFixture base is built before `device`, so console capture and the hand-driven clock are
// already in place when the simulated services start. Teardown runs the other way round: the
// destructor body, then `device`, then the base.
class CrashAndPushTest : public ::testing::Test, protected SdkTest::SdkFixture {
 protected:
  // The managers are reached through Inst() and outlive a single test, so agents left in them
  // would leak into the next one. Destroying them in the destructor body means it happens while
  // `device` still exists, because members are destroyed only after the body has run.
  ~CrashAndPushTest() override {
    CrashReportManager::Inst()->Destroy();
    PushNotificationManager::Inst()->Destroy();
  }

  // Returns its own vector, so a result taken earlier does not grow when the device records more;
  // call it again to see later entries.
  std::vector<Framework::Sdk::SdkCall> Sent(const char* service, const char* name) {
    return device.Record().Of(service, name);
  }

  SdkTest::SimulatedDevice device;
};

TEST_F(CrashAndPushTest, BuglyStartsWithTheChannelTheVersionAndTheExtras) {
  const std::vector<SdkSettings::CrashReport> settings{Bugly("bugly-app")};
  ASSERT_TRUE(CrashReportManager::Inst()->Init(&settings, "1.0.3.12"));
  // Comparing whole vectors pins the order as well as the set of calls: configDefault has to come
  // before initWithAppId, and setUserId comes last. A new call in the agent's start-up must be
  // added here at its place.
  EXPECT_EQ(device.Record().Names("Bugly", Framework::Sdk::SdkCall::Type::Call),
            (std::vector<std::string>{"enableDebugMode", "configDefault", "initWithAppId",
                                      "enableExceptionHandler", "registerLogCallback", "printLog",
                                      "setUserId"}));
  EXPECT_EQ(Sent("Bugly", "configDefault")[0].args,
            (nlohmann::json{
                {"channel", "store"}, {"version", "1.0.3.12"}, {"user", "Unknown"}, {"delay", 0}}));
  EXPECT_TRUE(
      Logged("CrashReportAgent(Framework.Sdk.CrashReportAgentBugly) Inited: AgentName: "
             "Framework.Sdk.CrashReportAgentBugly, AppId: bugly-app"));
  const auto extras = device.Services().Reporting().ReportExtras();
  // The exact count makes the test fail when an extra is added or dropped, so change it together
  // with the extras the agent reports.
  EXPECT_EQ(extras.size(), 13u);
  EXPECT_TRUE(extras.contains("ScreenSolution"));
  EXPECT_TRUE(extras.contains("ShellVersion"));
}

// Two kinds of missing input are told apart. An empty app id makes Init fail and leaves no agent
// behind, while a null settings list is accepted: Init returns true and only logs that there was
// nothing to set up.
TEST_F(CrashAndPushTest, ACrashReportAgentWithoutAnAppIdIsRefused) {
  const std::vector<SdkSettings::CrashReport> settings{Bugly("")};
  EXPECT_FALSE(CrashReportManager::Inst()->Init(&settings, "1.0"));
  EXPECT_TRUE(
      Logged("CrashReportAgent.Init: AppId is Empty, AgentName: "
             "Framework.Sdk.CrashReportAgentBugly"));
  EXPECT_TRUE(CrashReportManager::Inst()->Agents().empty());
  EXPECT_TRUE(CrashReportManager::Inst()->Init(nullptr, "1.0"));
  EXPECT_TRUE(Logged("CrashReportManager: Empty Settings"));
}

// Two settings go in but a single registerChannel call comes out, carrying the id "farm" of the
// first. Local() sets no importance, so the 3 in the expected arguments is supplied by the code
// under test.
TEST_F(CrashAndPushTest, OnlyTheFirstPushSettingsAreUsedAndItsChannelIsRegistered) {
  const std::vector<SdkSettings::PushNotification> settings{Local("farm"), Local("other")};
  ASSERT_TRUE(PushNotificationManager::Inst()->Init(&settings));
  const auto channels = Sent("LocalNotifications", "registerChannel");
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].args, (nlohmann::json{{"id", "farm"},
                                              {"name", "Farm"},
                                              {"description", "News from the farm"},
                                              {"importance", 3}}));
}

// Before Init has succeeded, pushing and cancelling must be harmless, so not a single call may
// reach the record. The second half shows that an entry with an empty agent name makes Init return
// false.
TEST_F(CrashAndPushTest, WithoutAnAgentNotificationsDoNothing) {
  PushNotificationManager::Inst()->PushLocalNotification("t", "m", Framework::Sdk::SdkClock::Now(),
                                                         false);
  PushNotificationManager::Inst()->CancelAllNotifications();
  EXPECT_TRUE(device.Record().Calls().empty());
  const std::vector<SdkSettings::PushNotification> unnamed{Local("farm")};
  auto copy = unnamed;
  copy[0].AgentName.clear();
  EXPECT_FALSE(PushNotificationManager::Inst()->Init(&copy));
  EXPECT_TRUE(Logged("PushNotificationManager.CreateAgent: Empty AgentName"));
}

TEST_F(CrashAndPushTest, ANotificationIsDeliveredAtItsTimeAndDailyAfter) {
  const std::vector<SdkSettings::PushNotification> settings{Local("farm")};
  ASSERT_TRUE(PushNotificationManager::Inst()->Init(&settings));
  // The notification is due two seconds ahead, which is 60 frames of 1/30 s. The test never calls
  // Advance, so running frames is the only thing here that brings the due time nearer.
  const auto due = Framework::Sdk::SdkClock::Now() + 2s;
  PushNotificationManager::Inst()->PushLocalNotification("Idle Farm", "Your crops are ready", due,
                                                         false);
  const auto sent = Sent("LocalNotifications", "sendNotification");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args["repeatIntervalMs"], 86400000);
  EXPECT_EQ(sent[0].args["channelId"], "farm");
  // 59 frames make about 1.97 s, just short of the due time; the two frames that follow bring it
  // to about 2.03 s. Stopping on either side of frame 60 keeps rounding in the frame times from
  // deciding the result.
  device.Frames(59);
  EXPECT_TRUE(Sent("LocalNotifications", "delivered").empty());
  device.Frames(2);
  ASSERT_EQ(Sent("LocalNotifications", "delivered").size(), 1u);
  EXPECT_EQ(Sent("LocalNotifications", "delivered")[0].args["text"], "Your crops are ready");
  ASSERT_EQ(device.Services().LocalNotifications().Scheduled().size(), 1u);
  // Delivery does not remove the notification but moves it on by its repeat interval: 86400000 ms
  // is 24 h, so the one remaining entry fires at `due` plus a day.
  EXPECT_EQ(device.Services().LocalNotifications().Scheduled()[0].fireTime, due + 24h);
}

TEST_F(CrashAndPushTest, CancelledNotificationsAreNeverDelivered) {
  const std::vector<SdkSettings::PushNotification> settings{Local("farm")};
  ASSERT_TRUE(PushNotificationManager::Inst()->Init(&settings));
  PushNotificationManager::Inst()->PushLocalNotification(
      "Idle Farm", "Your crops are ready", Framework::Sdk::SdkClock::Now() + 1s, false);
  PushNotificationManager::Inst()->CancelAllNotifications();
  // The notification was due after one second, or 30 frames. Running 60 goes well past that, so
  // the missing delivery comes from the cancel and not from stopping too early.
  device.Frames(60);
  EXPECT_EQ(Sent("LocalNotifications", "cancelAll").size(), 1u);
  EXPECT_TRUE(Sent("LocalNotifications", "delivered").empty());
}

// Every id is requested for the same `time`, so the time alone cannot be what tells them apart.
TEST_F(CrashAndPushTest, TwoNotificationsForOneTimeGetDifferentPositiveIds) {
  using Framework::Sdk::AndroidPushNotification;
  const auto time = Framework::Sdk::SdkClock::Now();
  std::set<std::int32_t> ids;
  for (int i = 0; i < 20; ++i) {
    const std::int32_t id = AndroidPushNotification::NotificationId(time);
    EXPECT_GT(id, 0);
    ids.insert(id);
  }
  // Some repeats are tolerated: 16 different ids out of 20 still pass, 15 do not. Demanding all 20
  // would make the test stricter than the ids promise.
  EXPECT_GT(ids.size(), 15u);
}

}  // namespace
