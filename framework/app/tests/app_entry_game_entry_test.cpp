/*
 * Checks that the root has no game entry after launch, gains one through Startup, and can then be
 * given an interpreter domain without the app counting a problem.
 */
#include <gtest/gtest.h>

#include "engine/script/script_domain.h"
#include "framework/app/app_entry.h"
#include "framework/testing/root_test_app.h"

namespace {

using Framework::AppEntry;

TEST(AppEntryGameEntry, StartupCreatesTheGameSideRegistrationObject) {
  Framework::Testing::RootTestApp app;
  app.WriteStandardPackage();
  app.Launch();
  EXPECT_FALSE(AppEntry::HasGameEntry());

  ASSERT_TRUE(AppEntry::Startup());
  EXPECT_TRUE(AppEntry::HasGameEntry());
  Engine::Script::ScriptDomain domain;
  AppEntry::OnInitInterpreter(domain);
  EXPECT_EQ(app.ProblemCount(), 0u);
}

}  // namespace
