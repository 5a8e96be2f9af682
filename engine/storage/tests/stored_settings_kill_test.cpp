/*
 * Checks which changes outlast a SIGKILL. Each test forks a child that opens the store and tells
 * its progress byte by byte; the parent waits for the byte that marks the write under test as
 * done, kills the child and opens the same file itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/stored_settings.h"
#include "settings_test_support.h"

using Engine::StoredSettings;
using SettingsTest::KilledChild;
using SettingsTest::RawDatabase;
using SettingsTest::TempFolder;

namespace {

// Frames of changes that are never saved explicitly, each written at its end; every eighth
// frame also saves, so that kills land in checkpoints as well as in commits. Tells 'n' after
// each frame.
[[noreturn]] void WriteNoiseForever(StoredSettings& settings,
                                    const std::function<void(char)>& tell) {
  const std::string filler(2000, 'f');
  for (int frame = 0;; ++frame) {
    for (int key = 0; key < 20; ++key) {
      settings.SetString("noise." + std::to_string(key), filler + std::to_string(frame));
    }
    settings.SetInt("noise.frame", frame);
    if (frame % 8 == 7) {
      settings.Save();
    } else {
      settings.EndFrame();
    }
    tell('n');
  }
}

}  // namespace

TEST(StoredSettingsKill, ASavedValueSurvivesAKillAtAnyLaterMoment) {
  TempFolder folder;
  const auto path = folder / "settings.db";
  for (int round = 1; round <= 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    KilledChild child([&](const std::function<void(char)>& tell) {
      StoredSettings settings(path);
      // An 'x' arrives where the parent expects 's' and fails the round there, as the child has no
      // other channel to the parent. In round 1 the key is missing and the default 0 equals round
      // - 1.
      if (settings.GetInt("counter") != round - 1) tell('x');
      settings.SetInt("counter", round);
      if (!settings.Save()) tell('x');
      tell('s');
      WriteNoiseForever(settings, tell);
    });
    ASSERT_EQ(child.Hear(), 's');
    // Kill after a different number of unsaved frames each round.
    for (int frame = 0; frame < round % 8; ++frame) ASSERT_EQ(child.Hear(), 'n');
    // Round 11 kills after hearing 3 frames, though the child may already be further on.
    ASSERT_TRUE(child.Kill());

    EXPECT_EQ(RawDatabase(path).Text("PRAGMA integrity_check"), "ok");
    StoredSettings reopened(path);
    ASSERT_EQ(reopened.GetInt("counter"), round);
    ASSERT_FALSE(std::filesystem::exists(folder / "settings.db.corrupt"));
  }
}

TEST(StoredSettingsKill, AValueWrittenAtTheEndOfItsFrameSurvivesAKill) {
  TempFolder folder;
  const auto path = folder / "settings.db";
  KilledChild child([&](const std::function<void(char)>& tell) {
    StoredSettings settings(path);
    settings.SetInt("ended_frame", 7);
    settings.EndFrame();
    settings.SetInt("frame_not_ended", 8);
    tell('e');
    // Pausing keeps the destructor from running, since its Save would write "frame_not_ended" too.
    for (;;) pause();
  });
  ASSERT_EQ(child.Hear(), 'e');
  ASSERT_TRUE(child.Kill());

  StoredSettings reopened(path);
  EXPECT_EQ(reopened.GetInt("ended_frame"), 7);
  EXPECT_FALSE(reopened.HasKey("frame_not_ended"));
}
