// The update driver in a small boot scene against a local version server: the switch, each
// kind of answer with its dialog, and the splash routine after the hand-over.
#include "framework/update/update_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/app/app_entry.h"
#include "update_flow.h"

namespace {

namespace fs = std::filesystem;
using Framework::AppEntry;
using Framework::UpdateChecker;
using UpdateFlowTest::UpdateFlow;

constexpr int kFramesPerSecond = 60;

std::size_t OpenedCount(UpdateFlow& flow) {
  return flow.App().OpenedUrls().size();
}

TEST(UpdateCheckerTest, SwitchedOffItHandsOverAtOnceWithoutAsking) {
  UpdateFlow flow(false);
  EXPECT_FALSE(flow.Checker().HotUpdateEnabled());
  flow.Start();
  // No frame has been stepped yet, so the hand-over has to happen inside StartHotUpdate itself.
  EXPECT_TRUE(flow.Checker().Completed());
  EXPECT_FALSE(flow.Checker().Updating());
  // A condition that never holds makes RunUntil spend its whole frame budget, which gives a late
  // request or dialog time to show up.
  flow.RunUntil([] { return false; }, 5);
  EXPECT_EQ(flow.Requests("version"), 0);
  EXPECT_FALSE(flow.DialogShown());
}

TEST(UpdateCheckerTest, AnswersThatAskForNothingHandOverWithoutFetching) {
  // Answer lays these keys over the fixture's default reply, so a case names only what differs.
  // "{}" leaves a well-formed reply with update_type 0, and there the status 503 alone makes it a
  // failure.
  const struct {
    const char* name;
    const char* answer;
    int status;
  } cases[] = {
      {"no update", R"({"update_type": 0})", 200},
      {"an unknown kind", R"({"update_type": 9})", 200},
      {"no valid answer", R"({"error_code": 500})", 200},
      {"no answer", "{}", 503},
      {"a hot update under review", R"({"update_type": 1, "version_status": 2})", 200},
  };
  for (const auto& [name, answer, status] : cases) {
    SCOPED_TRACE(name);
    UpdateFlow flow;
    flow.Answer(answer);
    flow.AnswerStatus(status);
    flow.Start();
    ASSERT_TRUE(flow.RunUntilComplete());
    // A lower bound, so that a checker asking again after a failed answer still passes.
    EXPECT_GE(flow.Requests("version"), 1);
    EXPECT_EQ(flow.Requests("res_list.txt"), 0);
    EXPECT_FALSE(flow.DialogShown());
    flow.ExpectInstalledState();
  }
}

TEST(UpdateCheckerTest, AnOptionalUpgradeOpensTheStoreOnConfirmAndGoesOnEitherWay) {
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "confirm" : "cancel");
    UpdateFlow flow;
    flow.Answer(R"({"update_type": 3, "update_url": "market://idle"})");
    flow.Start();
    ASSERT_TRUE(flow.RunUntilDialog());
    ASSERT_TRUE(flow.DialogShown());
    EXPECT_EQ(flow.DialogContent(), "Please upgrade");
    // The visible cancel button is what sets this dialog apart from the forced upgrade, where the
    // same flag must be false.
    EXPECT_TRUE(Framework::CommonAlert::Instance->mCancel->GetSceneObject()->IsActiveSelf());
    confirm ? flow.ConfirmDialog() : flow.CancelDialog();
    EXPECT_TRUE(flow.Checker().Completed());
    EXPECT_FALSE(flow.DialogShown());
    const std::vector<std::string> opened = flow.App().OpenedUrls();
    EXPECT_EQ(opened,
              confirm ? std::vector<std::string>{"market://idle"} : std::vector<std::string>{});
  }
}

TEST(UpdateCheckerTest, AForcedUpgradeKeepsItsDialogAndEachConfirmOpensTheStoreAgain) {
  UpdateFlow flow;
  flow.Answer(R"({"update_type": 2, "update_url": "market://idle"})");
  flow.Start();
  ASSERT_TRUE(flow.RunUntilDialog());
  EXPECT_FALSE(Framework::CommonAlert::Instance->mCancel->GetSceneObject()->IsActiveSelf());
  // The 30 frames after each press would reveal a dialog that closes late or a hand-over that
  // comes delayed. The count of opened addresses must equal the number of presses, 1 and then 2,
  // so no press may be swallowed or doubled.
  for (std::size_t press = 1; press <= 2; ++press) {
    flow.ConfirmDialog();
    flow.RunUntil([] { return false; }, 30);
    EXPECT_EQ(OpenedCount(flow), press);
    EXPECT_TRUE(flow.DialogShown());
    EXPECT_FALSE(flow.Checker().Completed());
  }
  // The Android back key must not become a way around the forced upgrade.
  Framework::CommonAlert::Instance->OnAndroidBack();
  EXPECT_TRUE(flow.DialogShown());
}

TEST(UpdateCheckerTest, TheFirstLaunchPlaysNoSplashAdAndMarksItselfPlayed) {
  // With the update switched off Start hands over at once, so the frames counted below belong to
  // the splash routine alone.
  UpdateFlow flow(false);
  Engine::StoredSettings& settings = *flow.App().GetSettings();
  flow.Start();
  // 60 / 2 = 30 frames, half a second: too early for the routine to have logged its decision.
  flow.RunUntil([] { return false; }, kFramesPerSecond / 2);
  EXPECT_FALSE(flow.Logged("obr--"));
  flow.RunUntil([&] { return settings.GetInt(UpdateChecker::FirstPlayGameKey) == 1; },
                kFramesPerSecond);
  EXPECT_TRUE(flow.Logged("obr-- 首次登录游戏，不播放广告！"));
  EXPECT_FALSE(flow.Logged("AdManager.ShowRewardAd"));
}

TEST(UpdateCheckerTest, ALaterLaunchAsksForTheSplashAdAfterOneSecond) {
  UpdateFlow flow(false);
  // Has to be stored before Start, so that the splash routine finds the mark of an earlier launch.
  flow.App().GetSettings()->SetInt(UpdateChecker::FirstPlayGameKey, 1);
  flow.Start();
  flow.RunUntil([] { return false; }, kFramesPerSecond / 2);
  EXPECT_FALSE(flow.Logged("AdManager.ShowRewardAd"));
  // After 30 quiet frames up to 60 more are allowed, so the request may come between frame 31 and
  // frame 90; one second is frame 60.
  flow.RunUntil([&] { return flow.Logged("AdManager.ShowRewardAd"); }, kFramesPerSecond);
  // Without ad settings there is no splash agent: the ad closes at once, unrewarded.
  EXPECT_TRUE(flow.Logged("AdManager.ShowRewardAd: Null AdAgent"));
  EXPECT_FALSE(flow.Logged("首次登录游戏"));
}

}  // namespace
