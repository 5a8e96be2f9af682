#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/testing/temp_folder.h"
#include "framework/testing/test_app.h"
#include "game/ui/color_slider.h"
#include "game/ui/common_story_text.h"
#include "game/ui/correct_ui_position.h"
#include "game/ui/counting_down_label.h"
#include "game/ui/infinity_scroll_content.h"
#include "game/ui/infinity_scroll_group.h"
#include "game/ui/progress_bar.h"
#include "game/ui/progress_bar1.h"
#include "game/ui/rankings_game_infinity.h"
#include "game/ui/scroll_rect_base.h"
#include "game/ui/stable_progress_bar.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_fill_amount_clamp.h"
#include "game/ui/ui_gap_progress.h"
#include "game/ui/ui_gap_progress_element.h"
#include "game/ui/ui_image.h"
#include "game/ui/ui_item_list.h"
#include "game/ui/ui_mouse_event.h"
#include "game/ui/ui_random_image.h"
#include "game/ui/ui_red_point.h"
#include "game/ui/ui_slider_clamp.h"
#include "game/ui/ui_switch.h"
#include "game/ui/ui_text_mesh.h"
#include "game/ui/ui_toggle.h"
#include "game/ui/ui_toggle_child.h"
#include "ui_fixture.h"

namespace {

using Engine::SceneObject;

// Every widget of the game layer in one template, as the UI art sets them up.
const char* const kScreen = R"({
  "name": "screen",
  "components": [{"$type": "Engine.Canvas"}],
  "children": [
    {"name": "list", "components": [
      {"$type": "Engine.Image"},
      {"$type": "Game.ScrollRectBase", "content": "list/content", "horizontal": false,
       "UseWhole": true, "SpeedCritical": 35, "Whole_PerOne": 300, "Whole_Count": 5,
       "AllWidth": 1200, "DragDisableForce": true}],
     "children": [
       {"name": "content", "components": [
         {"$type": "Engine.RectTransform"}, {"$type": "Game.InfinityScrollContent"}],
        "children": [
          {"name": "grid", "components": [
            {"$type": "Engine.RectTransform"},
            {"$type": "Game.InfinityScrollGroup", "copyItemChild": "list/content/grid/row",
             "itemCount": 7, "scrollRect": "list", "cellSize": [300, 80], "spacing": [4, 6],
             "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}, "sortAxis": 1,
             "constraintCount": 3, "MinScrollLength": 900},
            {"$type": "Game.RankingsGameInfinity", "infinity": "list/content/grid",
             "copyItem": "list/content/grid/row", "initDisplayCount": 12}],
           "children": [{"name": "row", "active": false, "components": [
             {"$type": "Engine.RectTransform"},
             {"$type": "Game.RankingsGameOne", "_mRank": "list/content/grid/row/rank"}],
             "children": [{"name": "rank", "components": [{"$type": "Engine.Text"}]}]}]}]}]},
    {"name": "bars", "components": [
      {"$type": "Engine.Image", "material": "ui/bar.mat"},
      {"$type": "Game.ProgressBar", "Duration": 5000, "NoUseDuration": 1000},
      {"$type": "Game.ProgressBar1"}, {"$type": "Game.StableProgressBar"},
      {"$type": "Game.UIFillAmountClamp", "Min": 0.1, "Max": 0.7}]},
    {"name": "gaps", "components": [
      {"$type": "Game.UIGapProgress", "mValue": 0.4, "mDuration": 2}],
     "children": [{"name": "one", "components": [
       {"$type": "Engine.Image", "type": 3}, {"$type": "Game.UIGapProgressElement"}]}]},
    {"name": "volume", "components": [
      {"$type": "Engine.Slider"}, {"$type": "Game.UISliderClamp", "Min": 0.2, "Max": 0.8},
      {"$type": "Game.ColorSlider", "Colors": [{"Value": 0.5, "Color": [1, 0, 0, 1]}]}]},
    {"name": "switch", "components": [
      {"$type": "Engine.Image"}, {"$type": "Engine.Button"}, {"$type": "Engine.Animator"},
      {"$type": "Game.UIImage"}, {"$type": "Game.UIButton"},
      {"$type": "Game.UISwitch", "_animator": "switch", "isOn": true}]},
    {"name": "tab", "components": [
      {"$type": "Engine.Toggle"}, {"$type": "Game.UIToggle"},
      {"$type": "Game.UIToggleChild", "Target": "tab/check"}],
     "children": [{"name": "check"}]},
    {"name": "misc", "components": [
      {"$type": "Engine.Image"}, {"$type": "Game.UIMouseEvent"},
      {"$type": "Game.UIRandomImage", "Sprites": ["ui/coin.sp"]},
      {"$type": "Game.UIRedPoint", "Id": 17}, {"$type": "Game.UIItemList", "Items": ["tab", "misc"]},
      {"$type": "Engine.TextMesh"}, {"$type": "Game.UITextMesh"}]},
    {"name": "story", "components": [
      {"$type": "Engine.Text"}, {"$type": "Game.CommonStoryText", "m_DelayTime": 0.1},
      {"$type": "Game.CountingDownLabel", "Label": "story"},
      {"$type": "Game.CorrectUIPosition", "Position": [12, 34]}]}
  ]
})";

class WidgetFieldsTest : public GameUiTest::UiTest {
 protected:
  ~WidgetFieldsTest() override {
    for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
  }

  template <class T>
  static std::shared_ptr<T> Find(SceneObject& root, const std::string& path) {
    Engine::Transform* found = root.GetTransform().Find(path);
    return found ? found->GetSceneObject()->GetComponent<T>() : nullptr;
  }

  Engine::Testing::TempFolder dir;
};

TEST_F(WidgetFieldsTest, ATemplateSetsUpEveryWidgetFromItsFields) {
  Engine::BundleWriter writer;
  ASSERT_TRUE(writer.Add("ui/screen.prefab", kScreen).Ok());
  ASSERT_TRUE(writer.Add("ui/coin.sp", Framework::Testing::Png(8, 8)).Ok());
  ASSERT_TRUE(writer.Add("ui/bar.mat", R"({"colors": {"_Color": [1, 1, 1, 0.5]}})").Ok());
  ASSERT_TRUE(writer.WriteTo(dir / "ui.bundle").Ok());
  auto bundle = Engine::AssetBundle::LoadFromFile(dir / "ui.bundle");
  ASSERT_TRUE(bundle);
  auto screen = bundle->LoadAsset<Engine::ObjectTemplate>("ui/screen.prefab");
  ASSERT_TRUE(screen);
  auto root = screen->Instantiate(&canvas->GetTransform());
  ASSERT_TRUE(root);

  auto pager = Find<Game::ScrollRectBase>(*root, "list");
  EXPECT_FALSE(pager->IsHorizontal());
  EXPECT_EQ(pager->SpeedCritical, 35);
  EXPECT_EQ(pager->Whole_Count, 5);
  EXPECT_FALSE(pager->UseDrag());
  EXPECT_EQ(pager->GetContent(), Find<Engine::RectTransform>(*root, "list/content"));

  auto group = Find<Game::InfinityScrollGroup>(*root, "list/content/grid");
  EXPECT_EQ(group->itemCount, 7);
  EXPECT_EQ(group->constraintCount, 3);
  EXPECT_EQ(group->sortAxis, Game::Axis::Vertical);
  EXPECT_EQ(group->padding.bottom, 4);
  EXPECT_EQ(group->spacing, glm::vec2(4, 6));
  EXPECT_EQ(group->scrollRect.lock(), pager);
  EXPECT_EQ(Find<Game::InfinityScrollContent>(*root, "list/content")->Group(), group);
  auto list = Find<Game::RankingsGameInfinity>(*root, "list/content/grid");
  EXPECT_EQ(list->infinity, group);
  EXPECT_EQ(list->initDisplayCount, 12);
  EXPECT_EQ(list->copyItem->GetName(), "row");
  EXPECT_EQ(Find<Game::RankingsGameOne>(*root, "list/content/grid/row")->_mRank,
            Find<Engine::Text>(*root, "list/content/grid/row/rank"));

  auto timed = Find<Game::ProgressBar>(*root, "bars");
  EXPECT_EQ(timed->Duration, 5000);
  EXPECT_FLOAT_EQ(timed->Material().Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(Find<Game::ProgressBar1>(*root, "bars")->Material().Alpha(), 0);
  EXPECT_EQ(Find<Game::UIFillAmountClamp>(*root, "bars")->Max, 0.7f);
  EXPECT_EQ(Find<Game::UIGapProgress>(*root, "gaps")->Elements().size(), 1u);
  EXPECT_FLOAT_EQ(Find<Game::UIGapProgress>(*root, "gaps")->Value(), 0.4f);
  EXPECT_EQ(Find<Game::UISliderClamp>(*root, "volume")->Min, 0.2f);
  EXPECT_EQ(Find<Game::ColorSlider>(*root, "volume")->Colors.size(), 1u);
  auto toggle = Find<Game::UISwitch>(*root, "switch");
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(toggle->_animator, Find<Engine::Animator>(*root, "switch"));
  EXPECT_EQ(Find<Game::UIToggleChild>(*root, "tab")->Target->GetName(), "check");
  EXPECT_EQ(Find<Game::UIRedPoint>(*root, "misc")->Id, 17);
  EXPECT_EQ(Find<Game::UIItemList>(*root, "misc")->Items.size(), 2u);
  EXPECT_EQ(Find<Engine::Image>(*root, "misc")->GetSprite(), bundle->LoadAsset("ui/coin.sp"));
  EXPECT_FLOAT_EQ(Find<Game::CommonStoryText>(*root, "story")->m_DelayTime, 0.1f);
  EXPECT_EQ(Find<Game::CountingDownLabel>(*root, "story")->Label,
            Find<Engine::Text>(*root, "story"));
  EXPECT_EQ(Find<Game::CorrectUIPosition>(*root, "story")->Position, glm::vec2(12, 34));
}

}  // namespace
