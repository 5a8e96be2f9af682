#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/testing/i18n_world.h"
#include "game/ui/common_story_text.h"
#include "game/ui/correct_ui_position.h"
#include "game/ui/counting_down_label.h"
#include "ui_fixture.h"

using Engine::SceneObject;

namespace {

class StoryTextTest : public GameUiTest::UiTest {
 protected:
  void SetUp() override {
    auto object = SceneObject::Create("story", canvas->GetTransform());
    text = object->AddComponent<Engine::Text>();
    story = object->AddComponent<Game::CommonStoryText>();
    story->onComplete = [this] { ++completions; };
  }

  // Characters fully visible in the text's mesh.
  int Visible() const {
    int visible = 0;
    for (std::size_t i = 0; i < text->Mesh().size(); i += 4)
      visible += text->Mesh()[i].color.a >= 1.0f;
    return visible;
  }

  std::shared_ptr<Engine::Text> text;
  std::shared_ptr<Game::CommonStoryText> story;
  int completions = 0;
};

TEST_F(StoryTextTest, EnglishTypesAtMostOneCharacterPerFrameAndPerQuarterOfTheDelay) {
  const std::string line = "The farm wakes up early on a summer day.";  // 40 characters, 32 shown
  ASSERT_TRUE(story->Play(line));
  EXPECT_FALSE(story->Play(line));
  EXPECT_FALSE(story->Show());  // before the first frame
  int frames = 0;
  int previous = 0;
  while (completions == 0 && frames < 600) {
    Frame();
    ++frames;
    EXPECT_LE(Visible() - previous, 1);
    previous = Visible();
  }
  EXPECT_EQ(Visible(), 32);
  EXPECT_TRUE(story->IsComplete());
  // 32 characters, each at least 0.025 s after the one before: at 60 frames a second, one
  // every second frame.
  EXPECT_GE(frames, 64);
  EXPECT_LE(frames, 70);
  Frames(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(StoryTextTest, ShowCompletesAtOnceAndDisablingFinishesWithoutReporting) {
  story->Play("Harvest time");
  Frames(5);
  EXPECT_LT(Visible(), 11);
  EXPECT_TRUE(story->Show());
  Frame();
  EXPECT_EQ(Visible(), 11);
  Frame();
  EXPECT_EQ(completions, 1);

  story->Play("Rain tomorrow");
  Frames(5);
  story->SetEnabled(false);
  Frames(3);
  EXPECT_TRUE(story->IsComplete());
  EXPECT_EQ(completions, 1);
}

TEST(StoryTextInChinese, WaitsTheWholeDelayBetweenCharacters) {
  Framework::Testing::WorldSetup setup;
  setup.device = Engine::SystemLanguage::ChineseSimplified;
  setup.languages = std::vector<int>{14, 8};
  Framework::Testing::World world(setup);
  Framework::I18nManager::Init();
  auto object = SceneObject::Create("story");
  auto text = object->AddComponent<Engine::Text>();
  auto story = object->AddComponent<Game::CommonStoryText>();
  int completions = 0;
  story->onComplete = [&completions] { ++completions; };
  story->Play("今天天气很好");
  int frames = 0;
  while (completions == 0 && frames < 600) {
    world.App().GetRuntime().Frame(1.0 / 60.0);
    ++frames;
  }
  // Six characters, one each 0.05 s and then a frame: four frames apiece at 60 a second.
  EXPECT_GE(frames, 6 * 3);
  EXPECT_LE(frames, 6 * 4 + 3);
  EXPECT_EQ(completions, 1);
}

class CountingDownLabelTest : public GameUiTest::UiTest {
 protected:
  void SetUp() override {
    auto object = SceneObject::Create("clock", canvas->GetTransform());
    clock = object->AddComponent<Game::CountingDownLabel>();
    clock->Label = object->AddComponent<Engine::Text>();
  }

  std::shared_ptr<Game::CountingDownLabel> clock;
};

TEST_F(CountingDownLabelTest, ACountDownShowsTheTimeLeftAboutOnceASecondAndEndsOnce) {
  int completions = 0;
  int updates = 0;
  clock->StartTimer(
      30000, 90000, true, [&completions] { ++completions; }, [&updates] { ++updates; });
  EXPECT_EQ(clock->Label->GetText(), "01:00");
  // Frames of 50 ms, which the framework clock counts exactly.
  Frames(20 * 30, 0.05);
  EXPECT_EQ(clock->Label->GetText(), "00:30");
  EXPECT_GE(updates, 25);
  EXPECT_LE(updates, 35);
  EXPECT_EQ(completions, 0);
  Frames(20 * 30, 0.05);
  EXPECT_EQ(completions, 0);
  Frame(0.05);
  EXPECT_EQ(clock->Label->GetText(), "00:00");
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(clock->IsRunning());
  Frames(20, 0.05);
  EXPECT_EQ(completions, 1);
}

TEST_F(CountingDownLabelTest, ADurationAboveAnHourAlwaysShowsHours) {
  clock->StartTimer(0, Game::CountingDownLabel::MS_PER_HOUR + 1000, true, {}, {});
  EXPECT_EQ(clock->Label->GetText(), "01:00:01");
  Frames(20 * 3, 0.05);
  EXPECT_EQ(clock->Label->GetText(), "00:59:58");
}

class CorrectUIPositionTest : public GameUiTest::UiTest {};

TEST_F(CorrectUIPositionTest, TallScreensOfFourModelsMoveTheElementLeft) {
  struct Case {
    int width, height;
    const char* model;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {1080, 2280, "samsung SM-G975F", {75, 50}},
      {1080, 2280, "Pixel 4", {100, 50}},
      {1080, 1920, "samsung SM-G975F", {3, 4}},  // not tall: nothing moves
  };
  for (const Case& c : cases) {
    GameUiTest::PhoneScreen device(GameUiTest::Phone(c.width, c.height, c.model));
    auto object = SceneObject::Create("badge", canvas->GetTransform());
    object->SetActive(false);
    object->AddComponent<Engine::RectTransform>()->SetAnchoredPosition({3, 4});
    auto correct = object->AddComponent<Game::CorrectUIPosition>();
    correct->Position = {100, 50};
    object->SetActive(true);
    const auto rect = object->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rect->AnchoredPosition(), c.expected) << c.model << " " << c.height;
    correct->DoCorrectAgain();
    EXPECT_EQ(rect->AnchoredPosition(),
              c.expected == glm::vec2(3, 4) ? c.expected : c.expected * 2.0f)
        << c.model;
  }
}

}  // namespace
