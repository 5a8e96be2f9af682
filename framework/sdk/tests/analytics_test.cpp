// The analytics chain over the simulated services: selection by type, the scene maps row by row,
// the event rules, revenue, user properties and the conversion reports of the Android activity.

#include <gtest/gtest.h>

#include <set>

#include "engine/platform/device_simulator.h"
#include "framework/core/framework_exception.h"
#include "framework/sdk/analytics_event_maps.h"
#include "framework/sdk/analytics_manager.h"
#include "framework/sdk/android_conversion_report_client.h"
#include "framework/sdk/by_event_manager.h"
#include "sdk_test_support.h"

namespace {

using Framework::SdkSettings;
using Framework::Sdk::AnalyticsManager;
using Framework::Sdk::SdkCall;

// Adds the namespace to a short class name, since the manager creates agents by their full
// registered name.
SdkSettings::Analytics Agent(const char* name, const char* key) {
  SdkSettings::Analytics settings;
  settings.AgentName = std::string("Framework.Sdk.") + name;
  settings.AppKey = key;
  settings.ChannelId = "test-channel";
  return settings;
}

// Starts the shared analytics manager with five agents on a simulated Android device and reads
// back what each service received.
class AnalyticsTest : public ::testing::Test, protected SdkTest::SdkFixture {
 protected:
  AnalyticsTest() {
    // The device facts that events carry come from here: the identifier 5f2c appears in them as
    // ANDROID-5f2c.
    auto profile = Engine::DeviceProfile::Parse(
        R"({"device": {"uniqueIdentifier": "5f2c", "model": "Pixel 7"}})", "test", ".");
    mSimulator = std::make_shared<Engine::DeviceSimulator>(*profile);
    // The platform is global to the process, so the previous one is kept and put back in the
    // destructor. It is installed before any agent starts, because agents read the device facts
    // from it.
    mPreviousPlatform = Engine::Platform::Install(mSimulator);
    SdkSettings::Analytics adjust = Agent("AnalyticsAgentAdjust", "adjusttoken1");
    // Two entries fit a tracked scene. The other two are there to be rejected: SponsorAdExpose has
    // a token of the right form but no Adjust event, and the token of StoreExpose has three
    // capital letters instead of six lowercase letters or digits.
    adjust.EventTokens = {{"RemoveAdClick", "abc123"},
                          {"IAPIncome", "rev001"},
                          {"SponsorAdExpose", "spo001"},
                          {"StoreExpose", "BAD"}};
    // The order matters to the flush test, which takes the first agent, Firebase.
    mSettings = {Agent("AnalyticsAgentFirebase", "fb-project"),
                 Agent("AnalyticsAgentFacebook", "facebook-app"), adjust,
                 Agent("AnalyticsAgentThinking", "thinking-project"),
                 Agent("AnalyticsAgentBy", "by")};
  }
  ~AnalyticsTest() override {
    // The manager outlives the test, so its agents are dropped while mDevice and the installed
    // platform still exist.
    AnalyticsManager::Inst()->Destroy();
    Engine::Platform::Install(mPreviousPlatform);
  }

  // Starts all agents and returns the manager for chaining. What they send while starting is
  // cleared from the record, so tests that need those calls use Init directly.
  AnalyticsManager& Start() {
    EXPECT_TRUE(Analytics().Init(&mSettings));
    // Until this answer arrives Firebase drops its events, so a test that skipped the frame would
    // miss them.
    mDevice.Frames(1);  // Firebase's dependency check answers
    mDevice.Record().Clear();
    return Analytics();
  }
  static AnalyticsManager& Analytics() { return *AnalyticsManager::Inst(); }
  std::vector<SdkCall> Sent(const char* service, const char* name) {
    return mDevice.Record().Of(service, name);
  }

  std::shared_ptr<Engine::DeviceSimulator> mSimulator;
  std::shared_ptr<Engine::Platform> mPreviousPlatform;
  std::vector<SdkSettings::Analytics> mSettings;
  // Built before the constructor body and destroyed after the destructor body, so the simulated
  // services are there for the whole life of the agents.
  SdkTest::SimulatedDevice mDevice;
};

// One scene with the event name each of the two services gets for it.
struct MapRow {
  const char* scene;
  const char* firebase;
  const char* facebook;
};

// The tables of the event maps, every row.
const std::vector<MapRow> kMapRows = {
    {"RemoveAdExpose", "AdFree_impression", "0_AdFree_impression"},
    {"RemoveAdClick", "AdFree_click", "0_AdFree_click"},
    {"DoubleProfitExpose", "DoubleRevenue_impression", "0_DoubleRevenue_impression"},
    {"DoubleProfitClick", "DoubleRevenue_click", "0_DoubleRevenue_click"},
    {"OfflineIncreaseExpose", "OfflineRevenue_impression", "0_OfflineRevenue_impression"},
    {"OfflineIncreaseClick", "OfflineRevenue_click", "0_OfflineRevenue_click"},
    {"RichManAdExpose", "RichMan_impression", "1_RichMan_impression"},
    {"RichManAdClick", "RichMan_click", "1_RichMan_click"},
    {"AccelerateAdExpose", "Accelerate_impression", "1_Accelerate_impression"},
    {"AccelerateAdClick", "Accelerate_click", "1_Accelerate_click"},
    {"MoreGuestAdExpose", "ExtraGuest_impression", "1_ExtraGuest_impression"},
    {"MoreGuestAdClick", "ExtraGuest_click", "1_ExtraGuest_click"},
    {"DoubleRewardAdExpose", "DoubleRevenue_impression", "1_DoubleRevenue_impression"},
    {"DoubleRewardAdClick", "DoubleRevenue_click", "1_DoubleRevenue_click"},
    {"TaskExtraRewardAdExpose", "DoubleTask_impression", "1_DoubleTask_impression"},
    {"TaskExtraRewardAdClick", "DoubleTask_click", "1_DoubleTask_click"},
    {"OfflineRewardAdExpose", "OfflineRevenue_impression", "1_OfflineRevenue_impression"},
    {"OfflineRewardAdClick", "OfflineRevenue_click", "1_OfflineRevenue_click"},
    {"WheelAdExpose", "Turntable_impression", "1_Turntable_impression"},
    {"WheelAdClick", "Turntable_click", "1_Turntable_click"},
    {"FixAllAdExpose", "Repair_impression", "1_Repair_impression"},
    {"FixAllAdClick", "Repair_click", "1_Repair_click"},
    {"BaseballAdExpose", "Special1_impression", "1_Special1_impression"},
    {"BaseballAdClick", "Special1_click", "1_Special1_click"},
    {"BagLostAdExpose", "Special2_impression", "1_Special2_impression"},
    {"BagLostAdClick", "Special2_click", "1_Special2_click"},
    {"DrunkAdExpose", "Special3_impression", "1_Special3_impression"},
    {"DrunkAdClick", "Special3_click", "1_Special3_click"},
    {"VolleyballAdExpose", "Special4_impression", "1_Special4_impression"},
    {"VolleyballAdClick", "Special4_click", "1_Special4_click"},
    {"HotdogAdExpose", "Scene1_impression", "1_Scene1_impression"},
    {"HotdogAdClick", "Scene1_click", "1_Scene1_click"},
    {"CoffeeAdExpose", "Scene2_impression", "1_Scene2_impression"},
    {"CoffeeAdClick", "Scene2_click", "1_Scene2_click"},
    {"BarAdExpose", "Scene3_impression", "1_Scene3_impression"},
    {"BarAdClick", "Scene3_click", "1_Scene3_click"},
    {"BBQAdExpose", "Scene4_impression", "1_Scene4_impression"},
    {"BBQAdClick", "Scene4_click", "1_Scene4_click"},
    {"EmployeeMoreAdExpose", "Enrollment_impression", "1_Enrollment_impression"},
    {"EmployeeMoreAdClick", "Enrollment_click", "1_Enrollment_click"},
    {"EmployeeRefreshAdExpose", "Refresh_impression", "1_Refresh_impression"},
    {"EmployeeRefreshAdClick", "Refresh_click", "1_Refresh_click"},
    {"PropagandaAdExpose", "Publicity_impression", "1_Publicity_impression"},
    {"PropagandaAdClick", "Publicity_click", "1_Publicity_click"},
    {"Diamond120Click", "Diamond120_click", "0_120Diamond_click"},
    {"Diamond750Click", "Diamond750_click", "0_750Diamond_click"},
    {"Diamond1800Click", "Diamond1800_click", "0_1800Diamond_click"},
    {"Diamond3750Click", "Diamond3750_click", "0_3750Diamond_click"},
    {"Diamond10000Click", "Diamond10000_click", "0_10000Diamond_click"},
    {"StreetArrive", "Block_0", "2_Block_0"},
    {"StreetYellowStar1", "Block_1", "2_Block_1"},
    {"StreetYellowStar2", "Block_2", "2_Block_2"},
    {"StreetYellowStar3", "Block_3", "2_Block_3"},
    {"StreetYellowStar4", "Block_4", "2_Block_4"},
    {"StreetYellowStar5", "Block_5", "2_Block_5"},
    {"AirportArrive", "Airport_0", "2_Airport_0"},
    {"ClubArrive", "Nightclub_0", "2_Nightclub_0"},
    {"BeachArrive", "Beach_0", "2_Beach_0"},
    {"Retention2", "RR_2", "2_RR_2"},
    {"Retention3", "RR_3", "2_RR_3"},
    {"Retention7", "RR_7", "2_RR_7"},
};

// Checks the rows one by one and then the sizes. When every row is found and the scenes are
// distinct, equal sizes leave no room for an extra entry.
TEST(AnalyticsEventMapsTest, EveryRowOfTheTablesAndNothingElse) {
  const auto firebase = Framework::Sdk::AnalyticsEventMaps::Firebase();
  const auto facebook = Framework::Sdk::AnalyticsEventMaps::Facebook();
  for (const MapRow& row : kMapRows) {
    // ASSERT, because at would throw on a missing scene and hide which row it was.
    ASSERT_TRUE(firebase.contains(row.scene)) << row.scene;
    EXPECT_EQ(firebase.at(row.scene), row.firebase);
    ASSERT_TRUE(facebook.contains(row.scene)) << row.scene;
    EXPECT_EQ(facebook.at(row.scene), row.facebook);
  }
  EXPECT_EQ(firebase.size(), kMapRows.size());
  EXPECT_EQ(facebook.size(), kMapRows.size());
  // Scenes that have no entry, among them some whose neighbours do: Retention3 and Retention7 are
  // mapped, Retention4 is not.
  for (const char* unmapped :
       {"StoreExpose", "IAPIncome", "SponsorAdExpose", "InsertAccelerateAdClick", "RemoveAdSuccess",
        "StreetPinkStar1", "AirportYellowStar1", "Retention4", "Retention30", "None"}) {
    EXPECT_FALSE(firebase.contains(unmapped)) << unmapped;
  }
}

TEST(AnalyticsEventMapsTest, AdjustTracksEverySceneButNoneAndTheSixOfTheTwoAdPlaces) {
  // Counts distinct names, so a scene listed twice does not raise the number. The set holds views,
  // so the names must point to text that outlives the loop.
  std::set<std::string_view> names;
  for (auto scene : Framework::Sdk::AnalyticsEventMaps::AdjustScenes()) {
    names.insert(Framework::Sdk::AnalyticsSceneName(scene));
  }
  EXPECT_EQ(names.size(), 130u);
  EXPECT_TRUE(names.contains("RemoveAdExpose"));
  EXPECT_TRUE(names.contains("OfflineRewardAdSuccess"));
  EXPECT_TRUE(names.contains("PropagandaAdExpose"));
  EXPECT_TRUE(names.contains("Retention30"));
  for (const char* left : {"None", "SponsorAdExpose", "SponsorAdSuccess",
                           "InsertAccelerateAdExpose", "InsertAccelerateAdSuccess"}) {
    EXPECT_FALSE(names.contains(left)) << left;
  }
}

// The types are bits joined with OR, and only agents whose bit is set take part. The same scene
// reaches Firebase and Facebook under different names, each from its own map.
TEST_F(AnalyticsTest, TheMaskPicksTheAgents) {
  Start().LogEvent("RemoveAdExpose",
                   AnalyticsManager::A_TYPE_FIREBASE | AnalyticsManager::A_TYPE_FACEBOOK);
  // The event is sent by Flush, not by LogEvent, which leaves room for AddParam in between.
  Analytics().Flush();
  ASSERT_EQ(Sent("Firebase", "logEvent").size(), 1u);
  EXPECT_EQ(Sent("Firebase", "logEvent")[0].args["name"], "AdFree_impression");
  ASSERT_EQ(Sent("Facebook", "logAppEvent").size(), 1u);
  EXPECT_EQ(Sent("Facebook", "logAppEvent")[0].args["name"], "0_AdFree_impression");
  EXPECT_TRUE(Sent("Adjust", "trackEvent").empty());
  EXPECT_TRUE(Sent("ThinkingData", "track").empty());
}

// Four services get the same scene in their own form: a mapped name for Firebase and Facebook, the
// token for Adjust, the unchanged scene name for ThinkingData. The fifth agent finds no report of
// that name and only logs it.
TEST_F(AnalyticsTest, AllTypesReachEveryAgentAndTheRawIdsKeepTheirName) {
  Start().LogEvent("RemoveAdClick", AnalyticsManager::A_TYPE_ALL).Flush();
  EXPECT_EQ(Sent("Firebase", "logEvent").size(), 1u);
  EXPECT_EQ(Sent("Facebook", "logAppEvent").size(), 1u);
  ASSERT_EQ(Sent("Adjust", "trackEvent").size(), 1u);
  EXPECT_EQ(Sent("Adjust", "trackEvent")[0].args["token"], "abc123");
  ASSERT_EQ(Sent("ThinkingData", "track").size(), 1u);
  EXPECT_EQ(Sent("ThinkingData", "track")[0].args["name"], "RemoveAdClick");
  EXPECT_TRUE(Logged("lwa-- By上报-- 没有对应的方法名:RemoveAdClick 进行上报"));
}

// The same parameter arrives in different types: Firebase gets 45 as text next to the device
// facts, ThinkingData gets the number.
TEST_F(AnalyticsTest, ParametersGoToTheEventsWithTheDeviceFacts) {
  Start().LogEvent("WheelAdClick", AnalyticsManager::A_TYPE_ALL).AddParam("coins", 45, 0).Flush();
  const nlohmann::json firebase = Sent("Firebase", "logEvent").at(0).args["parameters"];
  EXPECT_EQ(firebase["coins"], "45");
  EXPECT_EQ(firebase["DeviceUId"], "ANDROID-5f2c");
  EXPECT_EQ(firebase["DeviceModel"], "Pixel 7");
  // The event has no value of its own, and Facebook then receives a sum of 0.
  EXPECT_EQ(Sent("Facebook", "logAppEvent").at(0).args["valueToSum"], 0.0);
  // Compares the whole object, so device facts must not appear here; ThinkingData gets those once,
  // as super properties at its start.
  EXPECT_EQ(Sent("ThinkingData", "track").at(0).args["properties"],
            (nlohmann::json{{"coins", 45}}));
}

// An agent holds one open event at a time. Starting the second discards the first with a log line,
// so a caller that forgets Flush loses the event but not the following one.
TEST_F(AnalyticsTest, AnUnflushedEventIsDroppedForTheNext) {
  Start().LogEvent("RemoveAdExpose", AnalyticsManager::A_TYPE_THINKING);
  Analytics().LogEvent("RemoveAdClick", AnalyticsManager::A_TYPE_THINKING).Flush();
  EXPECT_TRUE(Logged("AnalyticsAgent.LogEvent: EventId RemoveAdExpose has not Flushed"));
  ASSERT_EQ(Sent("ThinkingData", "track").size(), 1u);
  EXPECT_EQ(Sent("ThinkingData", "track")[0].args["name"], "RemoveAdClick");
}

TEST_F(AnalyticsTest, AFlushWithoutAnEventSendsNothing) {
  Start();
  // Goes to the agent itself, past the manager, with no event open. Start has cleared the record,
  // so an empty one shows that nothing was sent.
  Analytics().Agents().front()->Flush();
  EXPECT_TRUE(Logged("AnalyticsAgent.Flush: EventId ie empty"));
  EXPECT_TRUE(mDevice.Record().Calls().empty());
}

// A second value for the same name throws instead of replacing the first, so callers must add each
// parameter once for an event.
TEST_F(AnalyticsTest, AParameterGivenTwiceIsAUsageError) {
  Start().LogEvent("x", AnalyticsManager::A_TYPE_THINKING).AddParam("a", 1, 0);
  EXPECT_THROW(Analytics().AddParam("a", 2, 0), Framework::FrameworkException);
}

// A revenue needs both a usable amount and a currency. The text 0.99 becomes the number 0.99,
// while an amount of 0 leaves just the token, though the event itself is still tracked.
TEST_F(AnalyticsTest, AdjustTracksARevenueOnlyWithAnAmountAndACurrency) {
  Start()
      .LogEvent("IAPIncome", AnalyticsManager::A_TYPE_ADJUST)
      .AddParam("RevenueAmount", "0.99", 0)
      .AddParam("RevenueCurrency", "USD", 0)
      .AddParam("RevenueTransactionId", "t-1", 0)
      .Flush();
  Analytics()
      .LogEvent("IAPIncome", AnalyticsManager::A_TYPE_ADJUST)
      .AddParam("RevenueAmount", 0, 0)
      .AddParam("RevenueCurrency", "USD", 0)
      .Flush();
  const auto tracked = Sent("Adjust", "trackEvent");
  ASSERT_EQ(tracked.size(), 2u);
  // Compares all the arguments, so the revenue parameters must not be passed on a second time
  // under their own names.
  EXPECT_EQ(
      tracked[0].args,
      (nlohmann::json{
          {"token", "rev001"}, {"revenue", 0.99}, {"currency", "USD"}, {"transactionId", "t-1"}}));
  EXPECT_EQ(tracked[1].args, (nlohmann::json{{"token", "rev001"}}));
}

// No event has been logged when the two lines are checked, so the tokens are judged at the start
// of the agent and not at the first use.
TEST_F(AnalyticsTest, AdjustTakesTokensOnlyForItsScenesAndOfTheRightForm) {
  Start();
  mDevice.Frames(1);
  EXPECT_TRUE(Logged("the token of StoreExpose is not six lowercase letters and digits"));
  EXPECT_TRUE(Logged("SponsorAdExpose has no Adjust event; its token is ignored"));
  // The token in the settings does not help: a scene outside Adjust's list sends nothing.
  Analytics().LogEvent("SponsorAdExpose", AnalyticsManager::A_TYPE_ADJUST).Flush();
  EXPECT_TRUE(Sent("Adjust", "trackEvent").empty());
}

// The calls can be chained because each returns the manager. The last one selects only Firebase,
// so ThinkingData must not see it.
TEST_F(AnalyticsTest, UserPropertiesGoToTheSelectedAgents) {
  Start()
      .UserSet({{"level", 3}}, AnalyticsManager::A_TYPE_THINKING)
      .UserSetOnce({{"first", "farm"}}, AnalyticsManager::A_TYPE_ALL)
      .UserAdd({{"coins", 5}}, AnalyticsManager::A_TYPE_FIREBASE);
  ASSERT_EQ(Sent("ThinkingData", "userSet").size(), 1u);
  EXPECT_EQ(Sent("ThinkingData", "userSet")[0].args["properties"], (nlohmann::json{{"level", 3}}));
  // Exactly one, because the call ThinkingData made for the channel at its start was cleared by
  // Start.
  EXPECT_EQ(Sent("ThinkingData", "userSetOnce").size(), 1u);
  EXPECT_TRUE(Sent("ThinkingData", "userAdd").empty());
}

// The manager is used without Init here. Each call logs under its own name and still returns the
// manager, so chains in game code need no check for whether analytics is on.
TEST_F(AnalyticsTest, WithoutAgentsEveryCallOnlyWarns) {
  Analytics().LogEvent("x", AnalyticsManager::A_TYPE_ALL).AddParam("a", 1, 0).Flush();
  Analytics().UserSet({{"a", 1}}, AnalyticsManager::A_TYPE_ALL);
  EXPECT_TRUE(Logged("AnalyticsManager.LogEvent: Analytics not enabled"));
  EXPECT_TRUE(Logged("AnalyticsManager.AddParam: Analytics not enabled"));
  EXPECT_TRUE(Logged("AnalyticsManager.Flush: Analytics not enabled"));
  EXPECT_TRUE(Logged("AnalyticsManager.UserSet: Analytics not enabled"));
}

// No settings at all is a valid choice and gives true, while a broken entry gives false.
TEST_F(AnalyticsTest, InitRefusesMissingNamesAndKeys) {
  EXPECT_TRUE(Analytics().Init(nullptr));
  EXPECT_TRUE(Logged("AnalyticsManager: Empty Settings"));
  std::vector<SdkSettings::Analytics> settings{Agent("AnalyticsAgentThinking", "k"),
                                               Agent("AnalyticsAgentBy", "")};
  EXPECT_FALSE(Analytics().Init(&settings));
  EXPECT_TRUE(
      Logged("AnalyticsAgent.Init: AppKey is Empty, AgentName: Framework.Sdk.AnalyticsAgentBy"));
  // The entry with an empty key does not undo the one before it: the ThinkingData agent stays
  // although Init failed.
  EXPECT_EQ(Analytics().Agents().size(), 1u);
  // Without a class name there is nothing to create, so this stops before the key is looked at and
  // leaves a different line.
  settings[1].AgentName.clear();
  EXPECT_FALSE(Analytics().Init(&settings));
  EXPECT_TRUE(Logged("AnalyticsManager.CreateAgent: Empty AgentName"));
}

// Uses Init without Start, which would clear the very calls checked here.
TEST_F(AnalyticsTest, ThinkingDataStartsWithTheDeviceAndTheChannel) {
  Analytics().Init(&mSettings);
  const auto super = mDevice.Record().Of("ThinkingData", "setSuperProperties");
  // The device facts are set once for all later events, which is why the events themselves carry
  // only their own parameters.
  ASSERT_EQ(super.size(), 1u);
  EXPECT_EQ(super[0].args["properties"]["device_id"], "ANDROID-5f2c");
  EXPECT_EQ(super[0].args["properties"]["os"], "android");
  EXPECT_EQ(super[0].args["appId"], "thinking-project");
  EXPECT_EQ(mDevice.Record().Of("ThinkingData", "userSetOnce").at(0).args["properties"],
            (nlohmann::json{{"channel", "test-channel"}}));
}

// Logs one event before the answer and one after a failed answer. Neither may be sent, so events
// from before the answer are dropped and not kept for later.
TEST_F(AnalyticsTest, FirebaseDropsEventsUntilItsDependenciesAreThere) {
  Framework::Sdk::ServiceProfile broken;
  broken.firebaseDependencies = "UnavailableUpdaterequired";
  // Built after the fixture's device and before Init, so that the agent starts against this
  // profile; the record read below is this device's own.
  SdkTest::SimulatedDevice device(broken);
  std::vector<SdkSettings::Analytics> settings{Agent("AnalyticsAgentFirebase", "fb")};
  ASSERT_TRUE(Analytics().Init(&settings));
  Analytics().LogEvent("RemoveAdClick", AnalyticsManager::A_TYPE_ALL).Flush();
  // Lets the failed answer arrive, so the second event meets a refused service and not one that is
  // still waiting.
  device.Frames(2);
  Analytics().LogEvent("RemoveAdClick", AnalyticsManager::A_TYPE_ALL).Flush();
  EXPECT_TRUE(device.Record().Of("Firebase", "logEvent").empty());
  EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: UnavailableUpdaterequired"));
}

// The event name selects the report, and its parameters fill the arguments by name. Missing ones
// get defaults, such as None for adPosition.
TEST_F(AnalyticsTest, ConversionReportsTakeTheirArgumentsWithDefaults) {
  Start()
      .LogEvent("LogGDTActionAdShow", AnalyticsManager::A_TYPE_By)
      .AddParam("adType", "reward", 0)
      .Flush();
  ASSERT_EQ(Sent("ConversionReports", "LogGDTActionAdShow").size(), 1u);
  EXPECT_EQ(Sent("ConversionReports", "LogGDTActionAdShow")[0].args,
            (nlohmann::json{{"adType", "reward"}, {"adPosition", "None"}}));
  // One flushed event makes two reports: showing the ad also sends a purchase, here with the
  // default amount of 100.
  ASSERT_EQ(Sent("ConversionReports", "LogByteDanceLogActionPurchase").size(), 1u);
  EXPECT_EQ(Sent("ConversionReports", "LogByteDanceLogActionPurchase")[0].args["currencyAmount"],
            100);
  EXPECT_TRUE(Logged("lwa-- By上报-- 方法名：LogGDTActionAdShow,adType:reward, adPosition:None"));
  // The report has no argument called x, so the parameter is ignored and result keeps its default,
  // fail.
  Analytics().LogEvent("LogGDTActionAdShowEnd", AnalyticsManager::A_TYPE_By).AddParam("x", 1, 0);
  Analytics().Flush();
  EXPECT_EQ(Sent("ConversionReports", "LogGDTActionAdShowEnd").at(0).args["result"], "fail");
}

// Uses the client directly, without manager or agent. Its calls end up at the installed platform,
// so they are read from mSimulator and not from the service record.
TEST_F(AnalyticsTest, OnAPhoneTheConversionReportsCallTheActivity) {
  Framework::Sdk::AndroidConversionReportClient client;
  client.LogByteDanceActionRigister("phone", true);
  client.LogByteDanceLogActionPurchase("reward", "None", "None", 1, "None", "$", true, 100);
  const auto calls = mSimulator->CallsOf("LogByteDanceActionRigister");
  ASSERT_EQ(calls.size(), 1u);
  // The arguments are compared with their types, so the bool must arrive as a bool and not as text
  // or a number.
  EXPECT_EQ(calls[0].args, (std::vector<Engine::Value>{"phone", true}));
  // All eight must be passed, in the order of the signature, since the values carry no names here.
  EXPECT_EQ(mSimulator->CallsOf("LogByteDanceLogActionPurchase").at(0).args.size(), 8u);
}

TEST_F(AnalyticsTest, AnUnknownConversionReportOnlyWritesItsLine) {
  // Other code may already have called the platform, so its record is emptied to make the check
  // below count only this event.
  mSimulator->ClearCalls();
  // Null parameters are allowed for a name without a report, as the method writes its line without
  // reading them.
  Framework::Sdk::ByEventManager::LogEvent("Other", nullptr);
  EXPECT_TRUE(Logged("lwa-- By上报-- 没有对应的方法名:Other 进行上报"));
  // Checks both ways a report could leave: through the Android activity and through the simulated
  // service.
  EXPECT_TRUE(mSimulator->Calls().empty());
  EXPECT_TRUE(mDevice.Record().Calls().empty());
}

}  // namespace
