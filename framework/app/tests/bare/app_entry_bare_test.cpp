// A program without game-side classes: the hand-over skips the data tables.

#include <gtest/gtest.h>

#include "app_test_app.h"
#include "framework/app/app_entry.h"
#include "framework/net/network_manager.h"
#include "framework/services/offline_timer.h"

namespace {

using Framework::AppEntry;

TEST(AppEntryWithoutGameTypes, StartsAndHandsOverAtOnce) {
  AppTest::AppTestApp app;
  app.WriteStandardPackage();
  app.Launch();
  ASSERT_TRUE(AppEntry::Startup());

  AppEntry::HotUpdateComplete();

  EXPECT_TRUE(Framework::OfflineTimer::Online());
  EXPECT_NE(Framework::NetworkManager::Client(), nullptr);
  EXPECT_EQ(app.ProblemCount(), 0u);
}

}  // namespace
