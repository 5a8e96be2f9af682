// A program that declares no Game.DataTable: the hand-over goes on at once.

#include <gtest/gtest.h>

#include "framework/app/app_entry.h"
#include "framework/net/network_manager.h"
#include "framework/services/offline_timer.h"
#include "framework/testing/root_test_app.h"

namespace {

using Framework::AppEntry;

TEST(AppEntryWithoutDataTable, StartsAndHandsOverAtOnce) {
  Framework::Testing::RootTestApp app;
  app.WriteStandardPackage();
  app.Launch();
  ASSERT_TRUE(AppEntry::Startup());

  AppEntry::HotUpdateComplete();

  EXPECT_TRUE(Framework::OfflineTimer::Online());
  EXPECT_NE(Framework::NetworkManager::Client(), nullptr);
  EXPECT_EQ(app.ProblemCount(), 0u);
}

}  // namespace
