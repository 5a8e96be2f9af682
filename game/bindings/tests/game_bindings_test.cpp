/*
 * Runs game classes from Lua through their bindings and checks the results on the C++ side. Each
 * behaviour test hosts the same script, builds scene objects in a runtime, passes components to
 * script functions and then reads back either the components or what the script recorded.
 * Callbacks are tested in both directions: the script installs them, and C++ code fires them. The
 * last test needs no scene and searches the generated Lua listing for expected lines.
 */
#include "game/bindings/game_bindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/loop/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/host/interpreter_entry.h"
#include "framework/testing/host_domain.h"
#include "game/ui/infinity_scroll_group.h"
#include "game/ui/rankings_game_infinity.h"
#include "game/ui/rankings_game_one.h"
#include "game/ui/scroll_rect_base.h"
#include "game/ui/ui_button.h"

namespace {

// The module table S is what the host calls into. The locals released and clicks outlive each
// call, so a callback can store a result that a later call to Released or Clicks returns.
constexpr const char* kScript = R"lua(
local S = {}
function S.Label(value) return Game.Digital.ToShow(value, false) end
function S.Orange()
  local c = Game.ColorUtils.Parse(0xFF8000FF)
  return string.format("%.3f %.3f %.3f %.3f", c.r, c.g, c.b, c.a)
end
function S.Fill(list)
  list.updatecallback = function(index, row)
    row:Refresh("player " .. index, index + 1, Game.Digital.ToShow(1234567 * (index + 1), false),
                "", true, false)
  end
  list.initDisplayCount = 4
  list:Init(10000)
end
local released
function S.WatchDrags(pager) pager.EndDrag = function(e) released = e.position.x .. "," .. tostring(e.dragging) end end
function S.Released() return released end
local clicks = 0
function S.Listen(button) button.onClick = function() clicks = clicks + 1 end end
function S.Clicks() return clicks end
function S.FailingFill(list)
  list.updatecallback = function(index, row) error("no data for row " .. index) end
  list.initDisplayCount = 2
  list:Init(5)
end
return S
)lua";

TEST(GameBindings, TheScriptFormatsNumbersAndFillsARankingListThroughItsCallback) {
  Framework::Testing::HostDomain host(kScript);
  // 123.456789 million is rounded to one decimal place, giving 123.5M.
  EXPECT_EQ(host.Call<std::string>("Label", 123456789.0), "123.5M");
  // The colour is packed as red, green, blue, alpha from the high byte down: 0x80 is 128, and 128
  // / 255 gives 0.502.
  EXPECT_EQ(host.Call<std::string>("Orange"), "1.000 0.502 0.000 1.000");

  Engine::Runtime runtime(1);
  auto gridObject = Engine::SceneObject::Create("grid");
  gridObject->AddComponent<Engine::RectTransform>();
  auto group = gridObject->AddComponent<Game::InfinityScrollGroup>();
  auto row = Engine::SceneObject::Create("row");
  row->AddComponent<Engine::RectTransform>();
  auto rowView = row->AddComponent<Game::RankingsGameOne>();
  rowView->_mTxtName =
      Engine::SceneObject::Create("name", row->GetTransform())->AddComponent<Engine::Text>();
  rowView->_mRevenue =
      Engine::SceneObject::Create("revenue", row->GetTransform())->AddComponent<Engine::Text>();
  auto list = gridObject->AddComponent<Game::RankingsGameInfinity>();
  list->infinity = group;
  list->copyItem = row;
  host.Call("Fill", list);
  runtime.Frame(1.0 / 60.0);
  // Only the four rows of initDisplayCount exist, although the list was given 10000 entries.
  ASSERT_EQ(group->RectChildren().size(), 4u);
  const auto third = group->RectChildren()[2]->GetComponent<Game::RankingsGameOne>();
  EXPECT_EQ(third->_mTxtName->GetText(), "player 2");
  // The third row has index 2, so its revenue is 1234567 * 3 = 3703701, shown rounded to thousands
  // with a grouping comma.
  EXPECT_EQ(third->_mRevenue->GetText(), "3,704k");

  // A failing fill is logged; the other rows are still filled.
  host.Call("FailingFill", list);
  // The label of the guarded callback comes first in the log entry, followed by the script's name
  // and position, so a failure can be traced to the property that held it.
  EXPECT_TRUE(host.Log().Contains(
      "RankingsGameInfinity.updatecallback: script callback failed: Test/Script.lua:"));
  EXPECT_TRUE(host.Log().Contains("no data for row 1"));
}

TEST(GameBindings, AButtonsClickCallsTheScript) {
  Framework::Testing::HostDomain host(kScript);
  Engine::Runtime runtime(1);
  auto object = Engine::SceneObject::Create("buy");
  auto button = object->AddComponent<Engine::Button>();
  button->OnClick().Add([] {});  // replaced by the script's
  host.Call("Listen", object->AddComponent<Game::UIButton>());
  button->OnClick().Invoke();
  button->OnClick().Invoke();
  EXPECT_EQ(host.Call<int>("Clicks"), 2);
  // Setting onClick clears the listeners before adding its own, so the empty one added above is
  // gone and only the script's remains.
  EXPECT_EQ(button->OnClick().Count(), 1u);
}

// Calls the EndDrag field directly instead of simulating input, which limits the test to the
// conversion of the pointer's data.
TEST(GameBindings, ThePagingViewHandsTheScriptThePointerOfADrag) {
  Framework::Testing::HostDomain host(kScript);
  Engine::Runtime runtime(1);
  auto pager = Engine::SceneObject::Create("pager")->AddComponent<Game::ScrollRectBase>();
  host.Call("WatchDrags", pager);
  Engine::PointerEventData data;
  data.position = {320, 40};
  data.dragging = true;
  pager->EndDrag(data);
  // The coordinate reaches Lua as a floating-point number, hence "320.0" in the joined text.
  EXPECT_EQ(host.Call<std::string>("Released"), "320.0,true");
}

// The expected texts are searched for separately, so the order of classes in the listing is free,
// but parameter names and spacing must match exactly.
TEST(GameBindings, TheListingAnnotatesTheGameClassesAndTheRankingRowShape) {
  const std::string api = Framework::InterpreterEntry::LuaApi();
  for (const char* expected : {
           "---@class Game.Digital",
           "function Game.Digital.ToShow(str, auto) end",
           "---@class Game.RankingsGameInfinity",
           "function Game.RankingsGameOne:Refresh(name, rank, revenue, reward, isAi, activeBtn) "
           "end",
           "function Game.ScrollRectBase:SetPage(page, animate, onFinish) end",
           "---@class Game.ProgressBar",
           "--   (int, Game.RankingsGameOne)",
           "---@field EndDrag fun(eventData: Engine.PointerEventData)",
           "---@class Framework.ResManager",
           "---@class Game.Door : Game.DoorBase",
           "---@class Game.Door2 : Game.DoorBase",
           "function Engine.ParticleSystem:Play() end",
       }) {
    EXPECT_NE(api.find(expected), std::string::npos) << expected;
  }
}

}  // namespace
