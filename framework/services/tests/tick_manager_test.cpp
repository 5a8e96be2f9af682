/*
 * Feeds frame lengths to the engine runtime and checks the seconds and whole-millisecond ticks
 * TickManager derives from them. Runtime::Frame has to come before TickManager::Update, which
 * picks up that frame's length.
 */
#include "framework/services/tick_manager.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/loop/runtime.h"

using Framework::TickManager;

TEST(TickManagerTest, FramesAreClampedThenTruncatedToWholeMilliseconds) {
  struct Case {
    double frameSeconds;
    float deltaTime;
    std::int64_t deltaTick;
  };
  // 2.5 s is cut to 1 s, or 1000 ticks; 33.9 ms loses its fraction; -3 s is raised to 0.00001 s,
  // which truncates to 0 ticks.
  const Case cases[] = {
      {2.5, 1.0f, 1000},    {1.0, 1.0f, 1000},  {0.016, 0.016f, 16}, {0.0339, 0.0339f, 33},
      {0.0005, 0.0005f, 0}, {0.0, 0.00001f, 0}, {-3.0, 0.00001f, 0},
  };
  Engine::Runtime runtime{1};
  ASSERT_TRUE(TickManager::Init());
  std::int64_t tick = 0;
  for (const Case& c : cases) {
    runtime.Frame(c.frameSeconds);
    TickManager::Update();
    tick += c.deltaTick;
    EXPECT_FLOAT_EQ(TickManager::DeltaTime(), c.deltaTime) << c.frameSeconds;
    EXPECT_EQ(TickManager::DeltaTick(), c.deltaTick) << c.frameSeconds;
    EXPECT_EQ(TickManager::Tick(), tick) << c.frameSeconds;
  }
  TickManager::Init();
  EXPECT_EQ(TickManager::Tick(), 0);
  EXPECT_EQ(TickManager::DeltaTick(), 0);
}

TEST(TickManagerTest, WithoutARunningEngineAFrameIsEmpty) {
  {
    Engine::Runtime runtime{1};
    runtime.Frame(0.5);
  }
  // The runtime above went out of scope, so its half second must not be counted.
  ASSERT_EQ(Engine::Runtime::Current(), nullptr);
  TickManager::Init();
  TickManager::Update();
  EXPECT_EQ(TickManager::DeltaTick(), 0);
  EXPECT_EQ(TickManager::Tick(), 0);
}
