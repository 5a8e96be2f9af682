// The agent's state machine: every row of the show table with its reports in order, both time
// windows, the service events and the caller's callbacks.

#include "framework/sdk/ad_agent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sdk_test_support.h"

namespace {

using Framework::Sdk::AdAgent;
using State = AdAgent::EAgentState;
using SdkTest::ScriptedAdAgent;

// Drives one scripted agent and collects what it tells its caller: states and points through
// StateAction, rewards through the closing callback. The tests call the service events themselves
// and then OnUpdate, which is where the agent handles them.
class AdAgentTest : public ::testing::Test, protected SdkTest::SdkFixture {
 protected:
  // StateAction is set once here and stays through later ShowRewardAd calls; a test that assigns
  // its own stops mReports and mPoints from filling.
  AdAgentTest() {
    mSettings.AgentName = "Game.ScriptedAdAgent";
    mAgent->StateAction = [this](State state, std::string point) {
      mReports.push_back(state);
      mPoints.push_back(std::move(point));
    };
  }

  // Brings a fresh agent to `state` through its real transitions.
  void Reach(State state) {
    // Each step returns as soon as the wanted state is reached, so a later state runs through all
    // the earlier ones. A failed ASSERT leaves only this helper and the test body goes on, so a
    // broken transition shows up here first.
    if (state == State::None) return;
    ASSERT_TRUE(mAgent->Init(&mSettings));
    if (state == State::Initing) return;
    // The event alone changes nothing yet; the OnUpdate after it moves the agent to Inited. The
    // same pair brings it to Loaded below.
    mAgent->OnInitComplete();
    mAgent->OnUpdate();
    if (state == State::Inited) return;
    ASSERT_TRUE(mAgent->LoadAdImmediate());
    if (state == State::Loading) return;
    mAgent->OnAdLoaded();
    mAgent->OnUpdate();
    if (state == State::Loaded) return;
    // Shows directly, without ShowRewardAd, so no closing callback is registered on the way to
    // Showing.
    ASSERT_TRUE(mAgent->ShowAdImmediate(""));
    ASSERT_EQ(mAgent->MState(), State::Showing);
  }

  // Clears the earlier reports first, so mReports then holds just what this request causes.
  // DoubleCoins is the point handed back with each state, while the placement goes on to the
  // service.
  bool Show(std::string placement = "Home") {
    mReports.clear();
    mPoints.clear();
    return mAgent->ShowRewardAd([this](bool reward) { mClosed.push_back(reward); }, "DoubleCoins",
                                placement);
  }

  Framework::SdkSettings::Ad mSettings;
  std::shared_ptr<ScriptedAdAgent> mAgent = std::make_shared<ScriptedAdAgent>();
  std::vector<State> mReports;
  std::vector<std::string> mPoints;
  // One entry for each closing, true when the reward was earned; an empty vector means the caller
  // was not called back.
  std::vector<bool> mClosed;
};

// One request made in a given state: what the service answers, how much time has passed, and the
// reports, result and state that must follow.
struct ShowRow {
  const char* name;
  State from;
  int millisecondsLater;  // since the last load or show request
  bool serviceAnswers;    // what the service's load or show gives
  bool result;
  std::vector<State> reports;
  State after;
};

class AdAgentShowTable : public AdAgentTest, public ::testing::WithParamInterface<ShowRow> {};

// Asks for a show in the row's state. No row expects a closing, since even a show that starts
// closes only after a later service event.
TEST_P(AdAgentShowTable, ReportsInOrderAndResult) {
  const ShowRow& row = GetParam();
  Reach(row.from);
  // Set after Reach, which itself needs a load and a show that succeed; a refusal set earlier
  // would stop it on the way.
  mAgent->loadResult = row.serviceAnswers;
  mAgent->showResult = row.serviceAnswers;
  Advance(std::chrono::milliseconds(row.millisecondsLater));
  EXPECT_EQ(Show(), row.result);
  EXPECT_EQ(mReports, row.reports);
  EXPECT_EQ(mAgent->MState(), row.after);
  for (const std::string& point : mPoints) EXPECT_EQ(point, "DoubleCoins");
  EXPECT_TRUE(mClosed.empty());
}

// The times sit on both edges of the windows: a load 6000 ms old still counts as running and one
// of 6001 ms is requested again, and for a show the edge lies between 1000 and 1001 ms. A refused
// load reports PlayFail after Loading but nothing after Inited, and a show that starts reports
// Showing before Loaded.
INSTANTIATE_TEST_SUITE_P(
    EveryState, AdAgentShowTable,
    ::testing::Values(
        ShowRow{"NotInited", State::None, 0, true, false, {}, State::None},
        ShowRow{"Initing", State::Initing, 0, true, false, {State::Initing}, State::Initing},
        ShowRow{"InitedLoadStarts", State::Inited, 0, true, false, {State::Inited}, State::Loading},
        ShowRow{"InitedLoadRefused", State::Inited, 0, false, false, {}, State::Inited},
        ShowRow{"LoadingWithinSixSeconds",
                State::Loading,
                6000,
                true,
                false,
                {State::Loading},
                State::Loading},
        ShowRow{"LoadingOlderLoadStarts",
                State::Loading,
                6001,
                true,
                false,
                {State::Loading},
                State::Loading},
        ShowRow{"LoadingOlderLoadRefused",
                State::Loading,
                6001,
                false,
                false,
                {State::Loading, State::PlayFail},
                State::Loading},
        ShowRow{"LoadedShows",
                State::Loaded,
                0,
                true,
                true,
                {State::Showing, State::Loaded},
                State::Showing},
        ShowRow{"LoadedShowRefused",
                State::Loaded,
                0,
                false,
                false,
                {State::Loaded, State::PlayFail},
                State::Loaded},
        ShowRow{"ShowingWithinOneSecond",
                State::Showing,
                1000,
                true,
                false,
                {State::Showing},
                State::Showing},
        ShowRow{"ShowingOlderShows",
                State::Showing,
                1001,
                true,
                true,
                {State::Showing},
                State::Showing},
        ShowRow{"ShowingOlderShowRefused",
                State::Showing,
                1001,
                false,
                false,
                {State::Showing, State::PlayFail},
                State::Showing}),
    [](const ::testing::TestParamInfo<ShowRow>& info) { return std::string(info.param.name); });

TEST_F(AdAgentTest, AShowBeforeInitIsRefusedWithAnError) {
  EXPECT_FALSE(Show());
  EXPECT_TRUE(Logged("AdAgent.ShowRewardAd: Has not init"));
}

// The second load comes at 6001 ms and the last request at 11001 ms. That is 11001 ms after the
// first load but only 5000 ms after the second, so no third load may start.
TEST_F(AdAgentTest, TheWindowsCountFromTheLastRequestNotFromTheFirst) {
  Reach(State::Loading);
  Advance(std::chrono::milliseconds(6001));
  Show();  // loads again: the window starts anew
  // Taken after the reload, so the comparison covers only the last request.
  const int loads = mAgent->loads;
  Advance(std::chrono::milliseconds(5000));
  Show();
  EXPECT_EQ(mAgent->loads, loads);
}

// The refused request is remembered: with the same settings an agent without such a request stops
// at Inited, as Reach relies on, while this one goes straight on to its first load.
TEST_F(AdAgentTest, AShowWhileInitingLoadsAsSoonAsTheServiceIsReady) {
  Reach(State::Initing);
  EXPECT_FALSE(Show());
  EXPECT_EQ(mReports, std::vector<State>{State::Initing});
  mAgent->OnInitComplete();
  mAgent->OnUpdate();
  EXPECT_EQ(mAgent->loads, 1);
  EXPECT_EQ(mAgent->MState(), State::Loading);
}

// A failed start leaves the state at None, so the same agent can be started again. Once it has
// started, Init returns true before it looks at the settings, which is why null is accepted the
// second time.
TEST_F(AdAgentTest, InitNeedsSettingsAndAServiceThatStarts) {
  EXPECT_FALSE(mAgent->Init(nullptr));
  EXPECT_TRUE(Logged("AdAgent.Init: Null Settings"));
  mAgent->initResult = false;
  EXPECT_FALSE(mAgent->Init(&mSettings));
  EXPECT_EQ(mAgent->MState(), State::None);
  mAgent->initResult = true;
  // With preloading on, the frame that handles the finished start also begins a load, so the agent
  // passes Inited and ends in Loading.
  mSettings.PreLoadAdOnInitComplete = true;
  EXPECT_TRUE(mAgent->Init(&mSettings));
  EXPECT_TRUE(mAgent->Init(nullptr));  // already started
  mAgent->OnInitComplete();
  mAgent->OnUpdate();
  EXPECT_EQ(mAgent->MState(), State::Loading);
}

// The three service events only queue up; one OnUpdate handles them in order, so the reward is
// known by the time the closing is handled. The same frame requests the next ad, which leaves the
// agent in Loading.
TEST_F(AdAgentTest, AWatchedAdClosesWithTheRewardAndLoadsTheNext) {
  Reach(State::Loaded);
  EXPECT_TRUE(Show("Home"));
  EXPECT_EQ(mAgent->lastPlacement, "Home");
  mReports.clear();
  mAgent->OnAdOpening();
  mAgent->OnUserEarnedReward("coins", 2);
  mAgent->OnAdClosed();
  EXPECT_TRUE(mClosed.empty());  // nothing happens off the frame
  mAgent->OnUpdate();
  EXPECT_EQ(mClosed, std::vector<bool>{true});
  EXPECT_EQ(mReports, std::vector<State>{State::CloseGetReward});
  EXPECT_EQ(mAgent->MState(), State::Loading);
  EXPECT_TRUE(Logged("AdAgent.OnUserEarnedReward: rewardType: coins, rewardAmount: 2"));
}

// Without an earned-reward event before the close, the callback still runs, but with false, and
// the report is CloseNoReward.
TEST_F(AdAgentTest, AnAdClosedEarlyClosesWithoutTheReward) {
  Reach(State::Loaded);
  Show();
  mReports.clear();
  mAgent->OnAdOpening();
  mAgent->OnAdClosed();
  mAgent->OnUpdate();
  EXPECT_EQ(mClosed, std::vector<bool>{false});
  EXPECT_EQ(mReports, std::vector<State>{State::CloseNoReward});
}

// Neither callback hears of the failure, so a caller waiting for the closing gets none; the agent
// returns to Inited, where the next request starts a load.
TEST_F(AdAgentTest, AFailedShowGoesBackToInitedWithoutClosing) {
  Reach(State::Loaded);
  Show();
  mReports.clear();
  mAgent->OnAdFailedToShow("no fill");
  mAgent->OnUpdate();
  EXPECT_EQ(mAgent->MState(), State::Inited);
  EXPECT_TRUE(mClosed.empty());
  EXPECT_TRUE(mReports.empty());
  EXPECT_TRUE(Logged("AdAgent.OnAdFailedToShow, message: no fill"));
}

// CloseRewardAd drops only the caller's closing callback. The service's close event is still
// handled and still reported through StateAction.
TEST_F(AdAgentTest, CloseRewardAdSilencesTheClosingButNotTheReport) {
  Reach(State::Loaded);
  Show();
  mReports.clear();
  mAgent->CloseRewardAd();
  mAgent->OnAdClosed();
  mAgent->OnUpdate();
  EXPECT_TRUE(mClosed.empty());
  EXPECT_EQ(mReports, std::vector<State>{State::CloseNoReward});
}

// Both callbacks throw while the same close event is handled. Each exception is caught on its own,
// so one does not keep the other from running, and the next load still starts.
TEST_F(AdAgentTest, FailingCallbacksAreLoggedAndTheAgentGoesOn) {
  Reach(State::Loaded);
  mAgent->ShowRewardAd([](bool) { throw std::runtime_error("close broke"); }, "p", "");
  mAgent->StateAction = [](State state, std::string) {
    if (state == State::CloseNoReward) throw std::runtime_error("state broke");
  };
  mAgent->OnAdClosed();
  mAgent->OnUpdate();
  EXPECT_TRUE(Logged("OnAdEarnedReward Exception\nclose broke"));
  EXPECT_TRUE(Logged("StateAction Exception\nstate broke"));
  EXPECT_EQ(mAgent->MState(), State::Loading);
}

// Events fired from several threads while frames run are handled on the main thread only, each
// thread's in the order it sent them, all of them by the frame after the last.
TEST_F(AdAgentTest, EventsFromOtherThreadsRunOnTheMainThreadInArrivalOrder) {
  constexpr int kThreads = 4;
  constexpr int kEventsPerThread = 200;
  Reach(State::Loaded);
  const std::thread::id main = std::this_thread::get_id();
  // Atomic because a callback run on the wrong thread would write it there; closings can stay a
  // plain int as long as the callbacks keep to the main thread.
  std::atomic<bool> offMain = false;
  int closings = 0;
  // The callback is registered once and serves every close event, so it has to survive a closing
  // for the count below to come out.
  mAgent->ShowRewardAd([&](bool) { ++closings; }, "p", "");
  mAgent->StateAction = [&](State, std::string) {
    if (std::this_thread::get_id() != main) offMain = true;
  };
  std::atomic<int> running = kThreads;
  std::vector<std::thread> services;
  for (int t = 0; t < kThreads; ++t) {
    // The index is captured by value, since the loop changes it while the threads run.
    services.emplace_back([&, t] {
      for (int i = 0; i < kEventsPerThread; ++i) {
        mAgent->OnUserEarnedReward("t" + std::to_string(t), i);
        mAgent->OnAdClosed();
      }
      // Counted down after the thread's last event, so when the loop below sees zero, all events
      // have been sent.
      --running;
    });
  }
  SdkTest::SimulatedDevice device;
  const auto frame = [&] { mAgent->OnUpdate(); };
  while (running > 0) device.Frames(1, frame);
  for (std::thread& service : services) service.join();
  // Handles what arrived after the last frame of the loop; the joins before it make sure no thread
  // can add more.
  device.Frames(1, frame);
  // 4 threads with 200 closes each give 800 closings, so a lost or doubled event changes the
  // number.
  EXPECT_EQ(closings, kThreads * kEventsPerThread);
  EXPECT_FALSE(offMain);
  for (int t = 0; t < kThreads; ++t) {
    // Filters the log by thread, because the order between threads is open. Within one thread,
    // line i must end with amount i, which shows both order and completeness.
    const std::vector<std::string> lines =
        LinesWith("rewardType: t" + std::to_string(t) + ", rewardAmount: ");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kEventsPerThread));
    for (int i = 0; i < kEventsPerThread; ++i) {
      EXPECT_TRUE(
          lines[static_cast<std::size_t>(i)].ends_with("rewardAmount: " + std::to_string(i)));
    }
  }
}

}  // namespace
