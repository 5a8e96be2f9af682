/*
 * Checks timers that advance by the ticks of each frame: when they call back, with what elapsed
 * time, in which order, and when they return to the reference pool. Callbacks write into a journal
 * that is compared as a whole, so a missing, extra or misplaced call shows. A frame has to run in
 * the order engine, ticks, timers, which Step does. New timers and releases take effect in the
 * manager's next pass, not at the call. The manager is static, so the fixture destroys leftover
 * timers around each test, while ids keep rising.
 */
#include "framework/services/timer_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/runtime.h"
#include "framework/services/reference_pool.h"
#include "framework/services/tick_manager.h"
#include "pool_counts.h"

using Framework::ReferencePool;
using Framework::TickManager;
using Framework::Timer;
using Framework::TimerManager;
using Journal = std::vector<std::string>;

namespace {

// Ids count from process start, so the first one is taken while the test program loads.
const std::uint32_t kFirstIssuedId = TimerManager::DelayTimer(1, nullptr);

class TimerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReferencePool::EnableStrictCheck = true;  // a timer given back twice raises
    // Also gives back the timer that was created while the program loaded.
    TimerManager::Destroy();
    TickManager::Init();
  }
  void TearDown() override {
    // Callbacks made by Note and NoteDone point to this fixture, so the timers must let go of them
    // before it is destroyed.
    TimerManager::Destroy();
    ReferencePool::EnableStrictCheck = false;
  }

  // One frame as the application root runs it: the engine frame, the ticks, the timers.
  void Step(double seconds = 0.016) {
    runtime.Frame(seconds);
    // Raised before the timers run, so callbacks in the first Step are recorded under frame 1.
    ++frame;
    TickManager::Update();
    TimerManager::Update();
  }

  // Makes a callback that records "name@frame:elapsed". NoteDone records the timer's id in place
  // of the time.
  Timer::UpdateCallback Note(std::string name) {
    return [this, name](std::int64_t t) {
      journal.push_back(name + "@" + std::to_string(frame) + ":" + std::to_string(t));
    };
  }
  Timer::CompleteCallback NoteDone(std::string name) {
    return [this, name](std::uint32_t id) {
      journal.push_back(name + " done@" + std::to_string(frame) + ":" + std::to_string(id));
    };
  }

  Engine::Runtime runtime{1};
  int frame = 0;
  Journal journal;
};

}  // namespace

TEST(TimerManagerIdTest, TheFirstIdIsOne) {
  EXPECT_EQ(kFirstIssuedId, 1u);
}

TEST_F(TimerManagerTest, DelayedPeriodicTimerWithSixteenTickFrames) {
  // Six frames give 96 ticks, short of the interval of 100, so updates come every seventh frame,
  // 112 ticks apart: 12, 124, 236. They are not pulled back to multiples of 100. After 908 in
  // frame 88 the next would fall in frame 95, but the timer completes in frame 94.
  const std::uint32_t id = TimerManager::CreateTimer(500, 100, Note("u"), 1000, NoteDone("c"));
  const std::string done = "c done@94:" + std::to_string(id);
  // Active from the first pass, so after frame k it has seen 16k ticks: the delay ends in frame
  // 32 (t = 12), updates follow at least 100 ticks apart, t reaches 1000 in frame 94 (t = 1004).
  const Journal expected = {"u@32:12",  "u@39:124", "u@46:236", "u@53:348", "u@60:460",
                            "u@67:572", "u@74:684", "u@81:796", "u@88:908", done};
  for (int i = 0; i < 31; ++i) Step();
  // 31 frames make 496 ticks, still inside the delay of 500.
  EXPECT_TRUE(journal.empty());
  while (frame < 94) Step();
  EXPECT_EQ(journal, expected);
  EXPECT_NE(TimerManager::GetTimer(id), nullptr) << "found until the next pass";
  Step();
  EXPECT_EQ(TimerManager::GetTimer(id), nullptr);
  EXPECT_EQ(journal, expected) << "not advanced after completing";
}

TEST_F(TimerManagerTest, OnTheCompletingAdvanceADueUpdateComesFirst) {
  // After frame 1 the elapsed time is 16 - 10 = 6, past the interval of 5. After frame 2 it is 22,
  // which makes an update due and also passes the duration of 20.
  const auto a = std::to_string(TimerManager::CreateTimer(10, 5, Note("a"), 20, NoteDone("a")));
  TimerManager::CreateTimer(0, 0, Note("no interval"), 16, nullptr);
  // An interval of zero or less gives no updates at all. The duration of 16 is met exactly by the
  // first frame, and that is enough to complete.
  const auto b = std::to_string(
      TimerManager::CreateTimer(0, -4, Note("negative interval"), 16, NoteDone("b")));
  // Both an update and the completion fall due here, so empty callbacks must be tolerated at both
  // points.
  TimerManager::CreateTimer(0, 1, nullptr, 16, nullptr);
  Step();
  Step();
  // t is not clamped to the duration (22 > 20).
  EXPECT_EQ(journal, (Journal{"a@1:6", "b done@1:" + b, "a@2:22", "a done@2:" + a}));
}

TEST_F(TimerManagerTest, ANonPositiveDurationNeverCompletes) {
  const std::uint32_t zero = TimerManager::DelayTimer(0, NoteDone("zero"));
  const std::uint32_t negative = TimerManager::DelayTimer(-5, NoteDone("negative"));
  // Runs for 25 seconds in total, so even a very short duration would have ended.
  for (int i = 0; i < 10; ++i) Step(2.5);
  EXPECT_TRUE(journal.empty());
  EXPECT_NE(TimerManager::GetTimer(zero), nullptr);
  EXPECT_NE(TimerManager::GetTimer(negative), nullptr);
}

TEST_F(TimerManagerTest, ATimerReleasedInTheFrameItWasCreatedNeverCallsBackAndDropsItsCallbacks) {
  auto captured = std::make_shared<int>(0);
  // With an interval and duration of 1, this timer would call back in the very first frame if the
  // release came too late.
  const std::uint32_t id = TimerManager::CreateTimer(
      0, 1, [captured](std::int64_t) { ++*captured; }, 1, nullptr);
  const auto before = CountsOf<Timer>();
  TimerManager::ReleaseTimer(id);
  Step();
  EXPECT_EQ(*captured, 0);
  EXPECT_EQ(TimerManager::GetTimer(id), nullptr);
  EXPECT_EQ(CountsOf<Timer>().released, before.released + 1);
  // The Timer object lives on in the pool, so only clearing it can have dropped the copy of
  // `captured` that its callback held.
  EXPECT_EQ(captured.use_count(), 1) << "the pooled timer still holds the callback";
}

TEST_F(TimerManagerTest, ReleasingIdsItDoesNotHoldChangesNothing) {
  const std::uint32_t once = TimerManager::DelayTimer(16, NoteDone("once"));
  const std::uint32_t keeps = TimerManager::CreateTimer(0, 1, Note("keeps"), 0, nullptr);
  Step();
  const auto before = CountsOf<Timer>();
  // Requests a release the manager is going to make itself. Strict checking would raise if the
  // timer went back to the pool twice.
  TimerManager::ReleaseTimer(once);  // completed, removed by the next pass anyway
  Step();
  // One id that is already gone, one that is never issued since ids start at 1, and one not
  // reached yet.
  for (std::uint32_t id : {once, 0u, keeps + 1000}) TimerManager::ReleaseTimer(id);
  Step();
  EXPECT_EQ(CountsOf<Timer>().released, before.released + 1) << "released exactly once";
  EXPECT_EQ(journal, (Journal{"once done@1:" + std::to_string(once), "keeps@1:16", "keeps@2:32",
                              "keeps@3:48"}));
}

// Releasing a timer destroys what its callbacks captured, and that may release or create timers.
TEST_F(TimerManagerTest, StateCapturedByCallbacksMayUseTheManagerWhenItGoes) {
  // Runs an action when it is destroyed. Copying is disabled so that the action runs once per
  // object.
  struct OnDestroy {
    explicit OnDestroy(std::function<void()> action) : action(std::move(action)) {}
    OnDestroy(const OnDestroy&) = delete;
    OnDestroy& operator=(const OnDestroy&) = delete;
    ~OnDestroy() { action(); }
    std::function<void()> action;
  };
  std::vector<std::uint32_t> others;
  for (int i = 0; i < 100; ++i) others.push_back(TimerManager::DelayTimer(0, nullptr));
  auto releasesOthers = std::make_shared<OnDestroy>([&] {
    for (std::uint32_t id : others) TimerManager::ReleaseTimer(id);
  });
  // The callback shares ownership of the object. Once the local pointer is reset, it is the last
  // owner, so the action runs when the manager lets the timer go.
  TimerManager::ReleaseTimer(TimerManager::DelayTimer(0, [releasesOthers](std::uint32_t) {}));
  releasesOthers.reset();
  Step();
  // The hundred releases were requested from inside the pass that dropped the first timer, yet all
  // of them are done after that one Step.
  for (std::uint32_t id : others) EXPECT_EQ(TimerManager::GetTimer(id), nullptr) << id;

  std::uint32_t created = 0;
  // The same trap for creation: the action adds a new timer while Destroy is dropping the old
  // ones.
  auto createsOne = std::make_shared<OnDestroy>(
      [&] { created = TimerManager::DelayTimer(16, NoteDone("created")); });
  TimerManager::DelayTimer(0, [createsOne](std::uint32_t) {});
  createsOne.reset();
  TimerManager::Destroy();  // a timer created meanwhile is not destroyed with the others
  ASSERT_NE(created, 0u);
  Step();
  EXPECT_EQ(journal, (Journal{"created done@2:" + std::to_string(created)}));
}

TEST_F(TimerManagerTest, ATimerReleasedFromAnEarlierCallbackStillAdvancesInThatPass) {
  std::uint32_t b = 0;
  TimerManager::CreateTimer(
      0, 1,
      [&](std::int64_t t) {
        journal.push_back("a:" + std::to_string(t));
        // `b` is captured by reference because its id does not exist yet when this callback is
        // made. From the second pass on, the request names a timer that is gone and has no effect.
        TimerManager::ReleaseTimer(b);
      },
      0, nullptr);
  b = TimerManager::CreateTimer(0, 1, Note("b"), 0, nullptr);
  Step();
  EXPECT_NE(TimerManager::GetTimer(b), nullptr);
  Step();
  EXPECT_EQ(TimerManager::GetTimer(b), nullptr);
  // In frame 1 the second timer still gets its turn after the release was requested; in frame 2 it
  // is removed before any advance.
  EXPECT_EQ(journal, (Journal{"a:16", "b@1:16", "a:32"}));
}

TEST_F(TimerManagerTest, ATimerCreatedFromACallbackStartsWithTheNextFrame) {
  std::uint32_t created = 0;
  TimerManager::DelayTimer(16, [&](std::uint32_t) {
    created = TimerManager::CreateTimer(0, 1, Note("created"), 0, nullptr);
  });
  Step();
  ASSERT_NE(created, 0u);
  EXPECT_EQ(TimerManager::GetTimer(created), nullptr) << "pending until the next pass";
  Step(0.033);
  EXPECT_NE(TimerManager::GetTimer(created), nullptr);
  // The new timer counts all 33 ticks of frame 2 and none of the 16 from the frame that created
  // it.
  EXPECT_EQ(journal, (Journal{"created@2:33"}));
}

TEST_F(TimerManagerTest, ACallbackThatThrowsEndsThePassThere) {
  bool thrown = false;
  TimerManager::CreateTimer(0, 1, Note("first"), 0, nullptr);
  TimerManager::CreateTimer(
      0, 1,
      [&](std::int64_t) {
        if (thrown) return;
        thrown = true;
        throw std::runtime_error("script error");
      },
      0, nullptr);
  TimerManager::CreateTimer(0, 1, Note("third"), 0, nullptr);
  // The frame is run by hand, so the expected exception is tied to the timer pass alone. The frame
  // number is not raised, which is why the journal shows frame 0.
  runtime.Frame(0.016);
  TickManager::Update();
  EXPECT_THROW(TimerManager::Update(), std::runtime_error);
  Step(0.020);
  // The third timer missed the first frame's 16 ticks.
  EXPECT_EQ(journal, (Journal{"first@0:16", "first@1:36", "third@1:20"}));
}

TEST_F(TimerManagerTest, DestroyGivesEveryTimerBackAndIdsGoOnCounting) {
  const std::uint32_t active = TimerManager::CreateTimer(0, 1, Note("active"), 0, nullptr);
  Step();
  const std::uint32_t pending = TimerManager::CreateTimer(0, 1, Note("pending"), 0, nullptr);
  // Leaves one timer waiting for release and one waiting to start, so Destroy has to return both,
  // each exactly once.
  TimerManager::ReleaseTimer(active);
  const auto before = CountsOf<Timer>();
  TimerManager::Destroy();
  EXPECT_EQ(CountsOf<Timer>().released, before.released + 2);
  EXPECT_EQ(CountsOf<Timer>().using_, before.using_ - 2);
  Step();
  EXPECT_EQ(TimerManager::GetTimer(active), nullptr);
  EXPECT_EQ(TimerManager::GetTimer(pending), nullptr);
  EXPECT_EQ(journal, (Journal{"active@1:16"}));
  // Destroy does not restart the ids, so an old id cannot come to mean a newer timer.
  EXPECT_GT(TimerManager::DelayTimer(1, nullptr), pending);
}

// GetTimer hands out a handle to the state the manager keeps: the manager's next pass sees what
// the holder did to it. Once the manager has let the timer go, the handle is a cleared timer.
TEST_F(TimerManagerTest, AHandedOutTimerActsOnTheStateTheManagerKeeps) {
  const std::uint32_t id = TimerManager::CreateTimer(0, 1, Note("u"), 100, NoteDone("c"));
  Step();
  std::shared_ptr<Timer> timer = TimerManager::GetTimer(id);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Id, id);
  // Advances the manager's own timer from 16 to 32 within the same frame. False means that the
  // duration of 100 has not been reached. The next pass goes on from there to 48.
  EXPECT_FALSE(timer->Update());  // by this frame's 16 ticks once more
  Step();
  // Puts the elapsed time back to zero, so the following frame reports 16 again.
  timer->Reset();
  Step();
  TimerManager::ReleaseTimer(id);
  Step();
  EXPECT_EQ(journal, (Journal{"u@1:16", "u@1:32", "u@2:48", "u@3:16"}));
  // The handle still keeps the object alive after the release, but it has been cleared: its id is
  // 0, and Update neither calls back nor reports completion.
  EXPECT_EQ(timer->Id, 0u);
  EXPECT_FALSE(timer->Update());
  EXPECT_EQ(journal.size(), 4u);
}

// The same timers advanced one by one every frame, as pooled Timers of their own, must call back
// in the same frames with the same times as the manager's, also around a holder that looks at
// one or resets it.
TEST_F(TimerManagerTest, CallsBackAsIfEveryTimerAdvancedEveryFrame) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Config {
    std::int64_t delay;
    std::int64_t updateInterval;
    std::int64_t duration;
  };
  // Mixes absent, negative and extreme delays, intervals and durations. The two 64-bit limits
  // expose arithmetic that overflows when they are combined with elapsed time.
  const Config configs[] = {
      {0, 0, 0},   {0, 1, 0},      {500, 100, 1000}, {-50, 30, 200},     {100, 0, 250},
      {0, 250, 0}, {33, 7, 91},    {1000, 1000, 1},  {5, -1, 40},        {2000, 16, 17},
      {0, 0, 1},   {kMin, 400, 0}, {0, kMax, 3000},  {7000, 900, 20000}, {49, 16, 1016},
  };
  // Lengths that are not whole ticks test the carrying of fractions, and the 2.5 second frame
  // jumps over many short intervals at once. The list repeats through all 300 frames.
  const double frameSeconds[] = {0.016, 0.0339, 0.0005, 0.016, 2.5, 0.1, 0.007, 0.016, 0.05};
  constexpr int kFrames = 300;
  constexpr int kLookFrame = 30;
  constexpr int kResetFrame = 40;
  // Configuration 13 has a delay of 7000 and a duration of 20000. After 30 frames, about 8268
  // ticks, it is running and far from complete.
  constexpr std::size_t kLooked = 13;
  // Configuration 5 has no duration, so it is sure to exist still when it is reset in frame 40.
  constexpr std::size_t kReset = 5;

  std::string frameLog;
  const auto onUpdate = [&frameLog](std::size_t i) {
    return Timer::UpdateCallback([&frameLog, i](std::int64_t t) {
      frameLog += std::to_string(i) + ":" + std::to_string(t) + " ";
    });
  };
  const auto onComplete = [&frameLog](std::size_t i) {
    return Timer::CompleteCallback(
        [&frameLog, i](std::uint32_t) { frameLog += std::to_string(i) + " done "; });
  };
  // Returns what was logged in this frame and empties the log, so each journal entry covers one
  // frame, including the order of calls within it.
  const auto takeFrameLog = [&frameLog] { return std::exchange(frameLog, std::string()); };

  std::vector<std::shared_ptr<Timer>> timers;
  for (std::size_t i = 0; i < std::size(configs); ++i) {
    const Config& c = configs[i];
    timers.push_back(std::make_shared<Timer>());
    timers.back()->Init(static_cast<std::uint32_t>(i + 1), c.delay, c.updateInterval, onUpdate(i),
                        c.duration, onComplete(i));
  }
  Journal expected;
  for (int f = 0; f < kFrames; ++f) {
    runtime.Frame(frameSeconds[f % std::size(frameSeconds)]);
    TickManager::Update();
    if (f == kResetFrame) timers[kReset]->Reset();
    for (auto& timer : timers) {
      // True means the timer has completed; dropping it keeps it from being advanced again.
      if (timer && timer->Update()) timer = nullptr;
    }
    expected.push_back(takeFrameLog());
  }

  std::vector<std::uint32_t> ids;
  for (std::size_t i = 0; i < std::size(configs); ++i) {
    const Config& c = configs[i];
    ids.push_back(TimerManager::CreateTimer(c.delay, c.updateInterval, onUpdate(i), c.duration,
                                            onComplete(i)));
  }
  // SetUp did this before the first run, so both runs begin from the same tick state.
  TickManager::Init();
  Journal actual;
  for (int f = 0; f < kFrames; ++f) {
    if (f == kLookFrame) {
      // Only looks the timer up. Doing so must not change any later callback.
      ASSERT_NE(TimerManager::GetTimer(ids[kLooked]), nullptr);
    }
    // Comes before the frame's advance, as in the first run, so both timers restart at the same
    // point.
    if (f == kResetFrame) TimerManager::GetTimer(ids[kReset])->Reset();
    Step(frameSeconds[f % std::size(frameSeconds)]);
    actual.push_back(takeFrameLog());
  }
  EXPECT_EQ(actual, expected);
}
