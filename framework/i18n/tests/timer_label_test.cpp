/*
 * Drives TimerLabel with simulated frames and checks its text, its bar and its callbacks.
 * StartTimer stores the period and draws at once; after that each World frame moves the tick count
 * on and updates the label, which redraws, reports the elapsed ticks and then tests for
 * completion. A tick is a millisecond, so Frames(0.5) adds 500. Elapsed time is taken from the
 * shared tick count and not summed up by the label.
 */
#include "framework/i18n/timer_label.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/i18n_text.h"
#include "framework/services/tick_manager.h"
#include "framework/testing/i18n_world.h"

using Framework::TickManager;
using Framework::TimerLabel;

namespace {

class TimerLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Start();
    object = Engine::SceneObject::Create("timer");
    label = object->AddComponent<TimerLabel>();
    // Text and bar sit on the label's own object, so the copy test can expect both references to
    // move to the copy.
    label->Label = object->AddComponent<Engine::Text>();
    label->ProgressBar = object->AddComponent<Engine::Slider>();
  }

  // Frames of `seconds` each, `count` of them.
  void Frames(double seconds, int count = 1) {
    // Each frame is one update of the label, so the count sets how often the update callback runs,
    // not only how much time passes.
    for (int i = 0; i < count; ++i) world.Frame(seconds);
  }
  const std::string& Text() const { return label->Label->GetText(); }
  float Bar() const { return label->ProgressBar->GetValue(); }

  // Declared first and so destroyed last, after the object and the label.
  Framework::Testing::World world{Framework::Testing::EnglishAndFrench()};
  std::shared_ptr<Engine::SceneObject> object;
  std::shared_ptr<TimerLabel> label;
  int completions = 0;
  std::vector<std::int64_t> updates;
  // StartTimer takes its callbacks by value, so passing these members leaves them usable for
  // another start.
  TimerLabel::CompleteCallback onComplete{[this] { ++completions; }};
  TimerLabel::UpdateCallback onUpdate{[this](std::int64_t elapsed) { updates.push_back(elapsed); }};
};

}  // namespace

// The shown value is 60000 less the elapsed ticks. At 59980 it is 20, and 20/60000 is lifted to
// the floor of 0.05. With 20-tick frames the text is rewritten every 920 ticks, last at 59800,
// where the 200 left round down to zero seconds. Completion waits for more than 60000.
TEST_F(TimerLabelTest, ACountDownStartsFullAndTheBarNeverDropsBelowAFloor) {
  label->StartTimer(0, 60000, true, onComplete, onUpdate);
  EXPECT_EQ(Text(), "00:01:00");
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
  Frames(0.5);
  EXPECT_EQ(Text(), "00:01:00");  // 500 ticks is too small a move to rewrite
  Frames(0.02, 2974);             // 59.98 s in all
  EXPECT_FLOAT_EQ(Bar(), 0.05f);
  EXPECT_EQ(Text(), "00:00:00");
  EXPECT_EQ(updates.back(), 59980);
  EXPECT_EQ(completions, 0);
}

TEST_F(TimerLabelTest, TheTextIsRewrittenOnlyWhenTheValueMovedByMoreThan900Ticks) {
  label->StartTimer(0, 0, false);
  ASSERT_EQ(Text(), "00:00:00");
  // A rewrite could give "00:00:00" again, so a marker shows whether the label wrote at all.
  label->Label->SetText("marker");
  Frames(0.3, 3);  // 900 ticks
  EXPECT_EQ(Text(), "marker");
  Frames(0.001);  // 901
  EXPECT_EQ(Text(), "00:00:00");
  label->Label->SetText("marker");
  Frames(0.9);  // 1801: 900 since the last rewrite
  EXPECT_EQ(Text(), "marker");
  // Reaches 1803, which is 902 past the rewrite at 901, so the text changes to one second.
  Frames(0.002);
  EXPECT_EQ(Text(), "00:00:01");
}

// Elapsed must exceed the duration: 1000 of 1000 still runs, 1250 completes. The label stops
// before its callback is called, so later frames neither draw nor report.
TEST_F(TimerLabelTest, CompletionComesStrictlyAfterTheDurationAndStopsTheLabel) {
  label->StartTimer(0, 1000, false, onComplete, onUpdate);
  Frames(0.5, 2);  // exactly 1000
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(label->IsRunning());
  Frames(0.25);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(label->IsRunning());
  // The update callback gets the raw elapsed ticks, past the duration too; the bar is clamped.
  EXPECT_EQ(updates, (std::vector<std::int64_t>{500, 1000, 1250}));
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
  label->Label->SetText("kept");
  Frames(2.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates.size(), 3u);
  EXPECT_EQ(Text(), "kept");
}

// A start with 30000 of 60000 already elapsed shows half a bar. A duration of 0 means no end: the
// bar rests at its floor and completion is not reached, while the text counts on from 3661000
// ticks, or 01:01:01.
TEST_F(TimerLabelTest, ResumedAndOpenEndedPeriods) {
  label->StartTimer(30000, 60000, false);
  EXPECT_EQ(Text(), "00:00:30");
  EXPECT_FLOAT_EQ(Bar(), 0.5f);
  label->StartTimer(3600000 + 61000, 0, false, onComplete);
  EXPECT_EQ(Text(), "01:01:01");
  EXPECT_FLOAT_EQ(Bar(), 0.05f);
  Frames(1.0, 5);
  EXPECT_EQ(Text(), "01:01:06");
  EXPECT_EQ(completions, 0);
  // Counting down from nothing gives 0 and not a negative time.
  label->StartTimer(0, 0, true);
  EXPECT_EQ(Text(), "00:00:00");
}

// An I18nText keeps its own id and gets the time as {0}. The language change can therefore redraw
// it with the same time, with no timer frame in between.
TEST_F(TimerLabelTest, ALocalisedLabelGetsTheTimeAsItsFormatArgument) {
  auto localized = Engine::SceneObject::Create("localized")->AddComponent<Framework::I18nText>();
  localized->SetText("UI_left");
  label->Label = localized;
  label->StartTimer(0, 90000, true);
  EXPECT_EQ(localized->GetText(), "Left 00:01:30");
  Framework::I18nManager::SetLanguage(Framework::ELanguage::French);
  EXPECT_EQ(localized->GetText(), "Reste 00:01:30");
}

// The tick count runs on while the label is disabled. The first frame after enabling finds 3016
// ticks elapsed, so it completes at once although that frame added only 16.
TEST_F(TimerLabelTest, OnlyAnActiveLabelAdvances) {
  label->StartTimer(0, 1000, false, onComplete);
  label->SetEnabled(false);
  Frames(1.0, 3);
  EXPECT_EQ(completions, 0);
  label->SetEnabled(true);
  Frames(0.016);
  EXPECT_EQ(completions, 1);
}

TEST_F(TimerLabelTest, TheCompletionCallbackCanStartTheNextPeriod) {
  int rounds = 0;
  // Declared before it is assigned, so the lambda can capture it by reference and pass itself on
  // to the next start.
  TimerLabel::CompleteCallback again;
  again = [&] {
    if (++rounds < 3) label->StartTimer(0, 1000, true, again);
  };
  label->StartTimer(0, 1000, true, again);
  // 1200 ticks end the first period. The callback starts the next at that tick with nothing
  // elapsed, so the 200 ticks of overshoot are not carried over and the text shows a full second.
  Frames(0.6, 2);
  EXPECT_EQ(rounds, 1);
  EXPECT_TRUE(label->IsRunning());
  EXPECT_EQ(Text(), "00:00:01");
  Frames(0.6, 4);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(label->IsRunning());
}

// The first start would overflow when 500 ticks are added; held at the maximum, it stays past the
// duration and completes. In the second, the duration less a hugely negative elapsed value is held
// at the maximum, so the bar is full. Wrapped round, it would be negative and the bar would drop
// to its floor.
TEST_F(TimerLabelTest, FarOffTickCountsSaturateInsteadOfWrapping) {
  label->StartTimer(INT64_MAX, 1000, true, onComplete);
  EXPECT_EQ(Text(), "00:00:00");
  Frames(0.5);
  EXPECT_EQ(completions, 1);
  label->StartTimer(INT64_MIN, INT64_MAX, true);
  Frames(0.5);
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
}

// Instantiate remaps Label and ProgressBar to the copy's own components. The original's text stays
// empty, which shows that the copy did not draw on it.
TEST_F(TimerLabelTest, ACopyShowsOnItsOwnTextAndBar) {
  auto copy = Engine::SceneObject::Instantiate(*object);
  auto copied = copy->GetComponent<TimerLabel>();
  EXPECT_EQ(copied->Label, copy->GetComponent<Engine::Text>());
  EXPECT_EQ(copied->ProgressBar, copy->GetComponent<Engine::Slider>());
  copied->StartTimer(0, 2000, false);
  EXPECT_EQ(copied->Label->GetText(), "00:00:00");
  EXPECT_EQ(Text(), "");
}

// "time" and "bar" name child objects, and each field ends up holding the matching component
// there. An I18nText can fill Label, so the time goes into its localised entry.
TEST_F(TimerLabelTest, TemplatesCarryTheLabelAndTheBar) {
  auto timer = world.Template(R"({"name": "timer", "components": [
      {"$type": "Framework.TimerLabel", "Label": "time", "ProgressBar": "bar"}], "children": [
      {"name": "time", "components": [{"$type": "Framework.I18nText", "StringId": "UI_left"}]},
      {"name": "bar", "components": [{"$type": "Engine.Slider"}]}]})");
  ASSERT_TRUE(timer);
  auto root = timer->Instantiate();
  auto loaded = root->GetComponent<TimerLabel>();
  // Both references are asserted before they are dereferenced below.
  ASSERT_TRUE(loaded->Label);
  ASSERT_TRUE(loaded->ProgressBar);
  loaded->StartTimer(0, 10000, true);
  EXPECT_EQ(loaded->Label->GetText(), "Left 00:00:10");
  EXPECT_FLOAT_EQ(loaded->ProgressBar->GetValue(), 1.0f);
  root->DestroyImmediate();
}
