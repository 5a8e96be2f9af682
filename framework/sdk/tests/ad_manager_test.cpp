// The managers: their start from the settings, requests without an agent, and the IronSource
// agent on the simulated network.

#include "framework/sdk/ad_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/framework_exception.h"
#include "framework/sdk/ad_agent_iron_source.h"
#include "framework/sdk/interstitial_ad_manager.h"
#include "framework/sdk/splash_ad_manager.h"
#include "sdk_test_support.h"

namespace {

using Framework::SdkSettings;
using Framework::Sdk::AdAgent;
using Framework::Sdk::AdManager;
using Framework::Sdk::InterstitialAdManager;
using Framework::Sdk::SplashAdManager;
using State = AdAgent::EAgentState;

// Preloading is on, so an agent that starts loads its first ad without a request.
SdkSettings::Ad AdSettings(std::string agentName) {
  SdkSettings::Ad settings;
  settings.AgentName = std::move(agentName);
  settings.AppId = "test-app-key";
  settings.PreLoadAdOnInitComplete = true;
  return settings;
}

// Works on the managers' shared instances, and so has to leave them without an agent for the next
// test.
class AdManagerTest : public ::testing::Test, protected SdkTest::SdkFixture {
 protected:
  // The instances outlive the test; an agent left here would change later tests that expect a
  // manager without one.
  ~AdManagerTest() override {
    AdManager::Inst()->Destroy();
    InterstitialAdManager::Inst()->Destroy();
    SplashAdManager::Inst()->Destroy();
  }

  // Takes the base type, so the same request works for all three managers. The state callback goes
  // along with each request here, while the agent tests set it on the agent.
  bool Show(Framework::Sdk::AdManagerBase& manager) {
    return manager.ShowRewardAd([this](bool reward) { closed.push_back(reward); }, "DoubleCoins",
                                "", [this](State state, std::string) { reports.push_back(state); });
  }

  std::vector<bool> closed;
  std::vector<State> reports;
};

// A settings list with the index to start from, the result of Init and the log line it must leave;
// an empty line means none is checked.
struct InitRow {
  const char* name;
  std::vector<SdkSettings::Ad> settings;
  int index;
  bool result;
  const char* line;
};

class AdManagerInitTable : public AdManagerTest, public ::testing::WithParamInterface<InitRow> {};

// Whatever goes wrong in Init, the manager must stay usable: without an agent, a show returns true
// and closes at once with false.
TEST_P(AdManagerInitTable, StartsWithAnAgentOrGoesOnWithout) {
  const InitRow& row = GetParam();
  AdManager& manager = *AdManager::Inst();
  EXPECT_EQ(manager.Init(&row.settings, row.index), row.result);
  // An empty list also gives true but creates no agent, so the result of Init alone does not tell
  // whether an agent exists.
  EXPECT_EQ(manager.Agent() != nullptr, row.result && !row.settings.empty());
  if (*row.line) {
    EXPECT_TRUE(Logged(row.line)) << row.line;
  }
  if (!manager.Agent()) {
    EXPECT_TRUE(Show(manager));
    EXPECT_EQ(closed, (std::vector<bool>{false}));
  }
}

// The failing rows stop at different steps: no name, an index past the end (1 in a list of one), a
// class that is not registered, and a registered class that is no agent. The last row has two
// entries and index 1, so it starts the second.
INSTANTIATE_TEST_SUITE_P(
    Settings, AdManagerInitTable,
    ::testing::Values(
        InitRow{"NoSettings", {}, 0, true, "Empty AdSettings"},
        InitRow{"EmptyAgentName", {AdSettings("")}, 0, false, "AdManager.Init: Empty AgentName"},
        InitRow{"IndexOutside",
                {AdSettings("Game.ScriptedAdAgent")},
                1,
                false,
                "AdManager.Init: Null Settings"},
        InitRow{"UnknownAgent",
                {AdSettings("Framework.Sdk.NoSuchAgent")},
                0,
                false,
                "Class Framework.Sdk.NoSuchAgent not exist"},
        InitRow{"NotAnAgent",
                {AdSettings("Framework.Sdk.AdManager")},
                0,
                false,
                "Class Framework.Sdk.AdManager not derived from Framework.Sdk.AdAgent"},
        InitRow{"GameSideAgent",
                {AdSettings("Framework.Sdk.AdAgentIronSource"), AdSettings("Game.ScriptedAdAgent")},
                1,
                true,
                ""}),
    [](const ::testing::TestParamInfo<InitRow>& info) { return std::string(info.param.name); });

// The state callback is required even when there is no agent to report to; passing an empty one
// throws instead of closing.
TEST_F(AdManagerTest, AShowWithoutAStateCallbackIsRefused) {
  EXPECT_THROW(AdManager::Inst()->ShowRewardAd([](bool) {}, "p", "", {}),
               Framework::FrameworkException);
}

TEST_F(AdManagerTest, WithoutAnAgentAShowClosesAtOnceAndCloseOnlyWarns) {
  EXPECT_TRUE(Show(*AdManager::Inst()));
  EXPECT_EQ(closed, (std::vector<bool>{false}));
  EXPECT_TRUE(Logged("AdManager.ShowRewardAd: Null AdAgent"));
  AdManager::Inst()->CloseRewardAd();
  EXPECT_TRUE(Logged("AdManager.CloseRewardAd: Null AdAgent"));
}

// All three start from the same settings, so the kind can come only from the manager.
TEST_F(AdManagerTest, EachManagerGivesItsAgentItsKind) {
  const std::vector<SdkSettings::Ad> settings{AdSettings("Game.ScriptedAdAgent")};
  ASSERT_TRUE(AdManager::Inst()->Init(&settings, 0));
  ASSERT_TRUE(InterstitialAdManager::Inst()->Init(&settings, 0));
  ASSERT_TRUE(SplashAdManager::Inst()->Init(&settings, 0));
  EXPECT_EQ(AdManager::Inst()->Agent()->EType, AdAgent::AdType::RewardVideo);
  EXPECT_EQ(InterstitialAdManager::Inst()->Agent()->EType, AdAgent::AdType::Interstitial);
  EXPECT_EQ(SplashAdManager::Inst()->Agent()->EType, AdAgent::AdType::Splash);
}

// Runs the rewarded, interstitial and splash managers against one simulated network, with a
// service profile chosen by the test.
class IronSourceTest : public AdManagerTest {
 protected:
  // The device is built before the managers start, because their agents call the service during
  // Init. The splash manager is expected to fail here, since this agent does not start for that
  // kind.
  void StartAll(Framework::Sdk::ServiceProfile profile) {
    device = std::make_unique<SdkTest::SimulatedDevice>(std::move(profile));
    const std::vector<SdkSettings::Ad> settings{AdSettings("Framework.Sdk.AdAgentIronSource")};
    EXPECT_TRUE(AdManager::Inst()->Init(&settings, 0));
    EXPECT_TRUE(InterstitialAdManager::Inst()->Init(&settings, 0));
    EXPECT_FALSE(SplashAdManager::Inst()->Init(&settings, 0));
  }

  // Both managers with an agent are updated in each frame, because service events take effect only
  // in OnUpdate.
  void Frames(int frames) {
    device->Frames(frames, [] {
      AdManager::Inst()->OnUpdate();
      InterstitialAdManager::Inst()->OnUpdate();
    });
  }

  // A member of the derived fixture, so it is gone before the base destructor destroys the
  // managers.
  std::unique_ptr<SdkTest::SimulatedDevice> device;
};

TEST_F(IronSourceTest, ARewardedVideoWatchedToTheEnd) {
  StartAll({});
  // Enough frames for the start, the preload and its answer; the next line stops the test if the
  // ad is not ready.
  Frames(40);
  ASSERT_EQ(AdManager::Inst()->Agent()->MState(), State::Loaded);
  EXPECT_TRUE(Show(*AdManager::Inst()));
  EXPECT_EQ(reports, (std::vector<State>{State::Showing, State::Loaded}));
  // Covers the whole show, its closing and the following load, as the Loaded state below confirms.
  Frames(62);
  EXPECT_EQ(closed, (std::vector<bool>{true}));
  EXPECT_EQ(reports.back(), State::CloseGetReward);
  EXPECT_EQ(AdManager::Inst()->Agent()->MState(), State::Loaded);  // the next one, loaded again
  // Both managers share the record, so the interstitial's ready event appears although only the
  // video was shown. Availability is sent once for two loads: the second one succeeds without a
  // new event.
  EXPECT_EQ(device->Record().Names("IronSource", Framework::Sdk::SdkCall::Type::Event),
            (std::vector<std::string>{"rewardedVideoAvailabilityChanged", "onInterstitialAdReady",
                                      "onRewardedVideoAdOpened", "onRewardedVideoAdRewarded",
                                      "onRewardedVideoAdClosed"}));
}

TEST_F(IronSourceTest, AVideoClosedEarlyOrFailingToShow) {
  Framework::Sdk::ServiceProfile profile;
  // The endings are used up in order: the first show closes early, the second fails.
  profile.shows = {Framework::Sdk::ServiceProfile::ShowEnding::Close,
                   Framework::Sdk::ServiceProfile::ShowEnding::Fail};
  StartAll(profile);
  Frames(40);
  EXPECT_TRUE(Show(*AdManager::Inst()));
  Frames(62);
  EXPECT_EQ(closed, (std::vector<bool>{false}));
  EXPECT_EQ(reports.back(), State::CloseNoReward);
  // Gives the load that follows the closing time to finish, so the second request finds an ad.
  Frames(40);
  EXPECT_TRUE(Show(*AdManager::Inst()));
  Frames(2);
  EXPECT_EQ(closed.size(), 1u);  // a failed show never closes
  EXPECT_EQ(AdManager::Inst()->Agent()->MState(), State::Inited);
  EXPECT_TRUE(Logged("RewardedVideoAdShowFailedEvent, code: 509"));
}

// The agent counts as Loaded even without fill, and only the show itself is refused, hence Loaded
// followed by PlayFail. Unlike a manager without an agent, it returns false and does not call the
// closing callback.
TEST_F(IronSourceTest, WithoutFillTheShowReportsPlayFail) {
  Framework::Sdk::ServiceProfile profile;
  profile.fill = false;
  StartAll(profile);
  Frames(40);
  EXPECT_FALSE(Show(*AdManager::Inst()));
  EXPECT_EQ(reports, (std::vector<State>{State::Loaded, State::PlayFail}));
  EXPECT_TRUE(closed.empty());
}

// An interstitial that runs to its end closes with true, so callers can treat it like a watched
// video.
TEST_F(IronSourceTest, AnInterstitialEarnsItsRewardWhenShown) {
  StartAll({});
  Frames(40);
  EXPECT_TRUE(Show(*InterstitialAdManager::Inst()));
  Frames(62);
  EXPECT_EQ(closed, (std::vector<bool>{true}));
  EXPECT_EQ(reports.back(), State::CloseGetReward);
}

TEST_F(IronSourceTest, TheSplashAgentDoesNotStartSoTheSplashClosesAtOnce) {
  StartAll({});
  EXPECT_EQ(SplashAdManager::Inst()->Agent(), nullptr);
  EXPECT_TRUE(Show(*SplashAdManager::Inst()));
  EXPECT_EQ(closed, (std::vector<bool>{false}));
  // Three managers were started and three init calls were recorded, so the splash attempt reached
  // the service before its manager gave up the agent.
  EXPECT_EQ(device->Record().Of("IronSource", "init").size(), 3u);
}

// The pause is passed on directly, so the call is in the record before any frame has run.
TEST_F(IronSourceTest, PauseReachesTheService) {
  StartAll({});
  AdManager::Inst()->OnApplicationPause(true);
  const auto pauses = device->Record().Of("IronSource", "onApplicationPause");
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0].args["pause"], true);
}

}  // namespace
