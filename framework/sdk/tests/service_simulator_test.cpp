// The simulated services' profile and record, and the IronSource client over the Android bridge.

#include "framework/sdk/service_simulator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/device_simulator.h"
#include "engine/testing/temp_folder.h"
#include "framework/sdk/ad_manager.h"
#include "framework/sdk/android_iron_source_client.h"
#include "framework/sdk/interstitial_ad_manager.h"
#include "framework/sdk/sdk_services.h"
#include "sdk_test_support.h"

namespace {

using Framework::Sdk::ServiceProfile;

TEST(ServiceProfileTest, ReadsEveryKeyAndRefusesTheRest) {
  std::string error;
  auto profile = ServiceProfile::Parse(
      R"({"ads": {"fill": false, "fillAfterFrames": 5, "closeAfterFrames": 7,
                  "shows": ["close", "fail"]}, "firebase": {"dependencies": "Missing"}})",
      "phone.json", &error);
  ASSERT_TRUE(profile) << error;
  EXPECT_FALSE(profile->fill);
  EXPECT_EQ(profile->fillAfterFrames, 5);
  EXPECT_EQ(profile->closeAfterFrames, 7);
  EXPECT_EQ(profile->shows.size(), 2u);
  EXPECT_EQ(profile->firebaseDependencies, "Missing");
  // Empty text is a valid profile, not an error.
  EXPECT_TRUE(ServiceProfile::Parse("", "phone.json", &error));
  // One case for each kind of refusal: an unknown section, a wrong type, a frame count below one,
  // an empty list, an unknown outcome and a root that is not an object.
  for (const char* bad :
       {R"({"adz": {}})", R"({"ads": {"fill": 1}})", R"({"ads": {"fillAfterFrames": 0}})",
        R"({"ads": {"shows": []}})", R"({"ads": {"shows": ["maybe"]}})", R"([1])"}) {
    // Cleared each round, so a message left from the previous case cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(ServiceProfile::Parse(bad, "phone.json", &error)) << bad;
    // rfind with position 0 matches only at the start, so this tests that the message begins with
    // the file name and the path.
    EXPECT_EQ(error.rfind("phone.json: /services", 0), 0u) << error;
  }
  ServiceProfile::Parse(R"({"ads": {"fil": true}})", "phone.json", &error);
  EXPECT_EQ(error, "phone.json: /services/ads/fil: unknown key (did you mean \"fill\"?)");
}

TEST(SdkCallRecordTest, StreamsWhatItHoldsAndWhatComesAsJsonLines) {
  Engine::Testing::TempFolder folder;
  Framework::Sdk::SdkCallRecord record;
  // Added before streaming starts, so its line in the file shows that StreamTo first writes what
  // the record already holds. The entry added afterwards covers the other half.
  record.Add({1, "Firebase", Framework::Sdk::SdkCall::Type::Call, "logEvent", {{"name", "a"}}});
  ASSERT_TRUE(record.StreamTo(folder.Path() / "sdk.jsonl"));
  record.Add({2, "IronSource", Framework::Sdk::SdkCall::Type::Event, "onAdClosed", {}});
  // The file is read while `record` is still alive and streaming, so each line must have reached
  // the disk by the time Add returns.
  std::ifstream in(folder.Path() / "sdk.jsonl");
  std::string first;
  std::string second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(
      first,
      R"({"frame":1,"service":"Firebase","type":"call","name":"logEvent","args":{"name":"a"}})");
  EXPECT_EQ(second,
            R"({"frame":2,"service":"IronSource","type":"event","name":"onAdClosed","args":null})");
  // A folder that does not exist is not created; StreamTo reports the failure by returning false.
  EXPECT_FALSE(record.StreamTo(folder.Path() / "missing" / "sdk.jsonl"));
}

// The plugin's events come back as messages; a click on an interstitial counts as its closing,
// and the closing that follows is handled again.
TEST(AndroidIronSourceTest, TheBridgeClientTurnsPluginMessagesIntoAgentEvents) {
  SdkTest::SdkFixture fixture;
  auto profile = Engine::DeviceProfile::Parse(R"({
    "classes": ["com.tessarine.framework.sdk.IronSourcePlugin"],
    "methods": [
      {"class": "com.tessarine.framework.sdk.IronSourcePlugin", "method": "isInterstitialReady",
       "answer": true},
      {"class": "com.tessarine.framework.sdk.IronSourcePlugin", "method": "showInterstitial",
       "callbacks": [
         {"message": {"object": "IronSourceEvents", "method": "onInterstitialAdOpened"}},
         {"message": {"object": "IronSourceEvents", "method": "onInterstitialAdClicked"}},
         {"message": {"object": "IronSourceEvents", "method": "onInterstitialAdClosed"}}]}
    ]})",
                                              "test", ".");
  auto simulator = std::make_shared<Engine::DeviceSimulator>(*profile);
  // The simulator has to be installed before the manager's Init, since the agent reaches its
  // plugin through the current platform.
  auto previous = Engine::Platform::Install(simulator);
  Framework::SdkSettings::Ad settings;
  settings.AgentName = "Framework.Sdk.AdAgentIronSource";
  settings.AppId = "key";
  settings.PreLoadAdOnInitComplete = true;
  const std::vector<Framework::SdkSettings::Ad> list{settings};
  auto& manager = *Framework::Sdk::InterstitialAdManager::Inst();
  ASSERT_TRUE(manager.Init(&list, 0));
  // The simulator goes first in a frame, so that messages it delivers are there for the manager's
  // update in the same frame.
  auto frame = [&] {
    simulator->BeginFrame();
    manager.OnUpdate();
  };
  // Gives initialisation and the preload it triggers a few frames to finish before the ad is
  // shown.
  for (int i = 0; i < 3; ++i) frame();
  int closings = 0;
  EXPECT_TRUE(manager.ShowRewardAd([&](bool) { ++closings; }, "p", "",
                                   [](Framework::Sdk::AdAgent::EAgentState, std::string) {}));
  for (int i = 0; i < 5; ++i) frame();
  // The scripted messages are opened, clicked, closed: the click runs the callback once and the
  // closing runs it a second time, giving 2.
  EXPECT_EQ(closings, 2);
  EXPECT_EQ(simulator->CallsOf("init").at(0).args, (std::vector<Engine::Value>{"key"}));
  // The agent is torn down while its simulator is still the installed platform; the former one
  // returns only after that.
  manager.Destroy();
  Engine::Platform::Install(previous);
}

// No simulator is installed here, so the plugin class cannot be found. Init must still return
// normally, availability is false, and the console names the absent plugin.
TEST(AndroidIronSourceTest, WithoutThePluginTheServiceDoesNothing) {
  SdkTest::SdkFixture fixture;
  Framework::Sdk::AndroidIronSourceClient client;
  client.Init("key");
  EXPECT_FALSE(client.IsRewardedVideoAvailable());
  EXPECT_TRUE(
      fixture.Logged("the Android plugin com.tessarine.framework.sdk.IronSourcePlugin is "
                     "not on this device; its service does nothing"));
}

}  // namespace
