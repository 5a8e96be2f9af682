/*
 * Plays a complete walk from Lua inside a test application: load a map, create an entity, find a
 * path and follow it. The steps are nested in completion callbacks, because the navigator needs
 * the loaded map and the action needs the created entity. The script notes each event in a log,
 * which the C++ side polls until arrival and compares as a whole, so the order of callbacks is
 * tested along with their values.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/host/interpreter_entry.h"
#include "framework/res/prefab_pool.h"
#include "framework/testing/test_app.h"
#include "game/navigation/navigator.h"

namespace {

using Framework::InterpreterEntry;

// The handles map, walker and move are module locals, so they stay reachable between Walk, Where
// and Done. Log empties the list on each call, so its caller has to collect the pieces.
constexpr const char* kGame = R"lua(
local S = {}
local log = {}
local function Note(text) log[#log + 1] = tostring(text) end
function S.Startup() end
function S.Log()
  local text = table.concat(log, ",")
  log = {}
  return text
end
local map, walker, move
function S.Walk()
  map = Framework.ResManager.LoadAsset("map", Framework.ResType.ScriptableObject, function()
    Note(Game.Navigator.Init(map.Result))
    local field = Game.Navigator.GetWayPointPos(3)
    Note(field.x .. "/" .. field.z)
    walker = Framework.PrefabPool.CreateInstance("walker", function()
      local entity = walker.GameObject:GetComponent(Game.EntityAgent)
      entity:Init(7)
      local agent = walker.GameObject:GetComponent(Framework.ActionAgent)
      move = agent:CreateAction(Game.ActionPathMove, false, function() Note("arrived " .. entity.Id) end)
      local args = move:GetArgs(Game.ActionPathMove.Args)
      args.SrcWayPointId, args.DstWayPointId, args.MoveSpeed = 1, 3, 10
      args.BeforMoving = function(way) Note(way.ActionName .. "@" .. way.Speed) end
      args.OnWayPointChanged = function(previous, current, nextId)
        Note(previous .. ">" .. current .. ">" .. nextId)
      end
      move:Start()
    end)
  end)
end
function S.Where()
  local at = walker.Transform.position
  return at.x .. "/" .. at.z
end
function S.Done()
  move:Release()
  walker:Release()
  map:Release()
  Game.Navigator.Destroy()
  return Game.Navigator.GetWayPointPos(3).x
end
return S)lua";

TEST(NavigationScripts, AScriptLoadsTheMapAndWalksAnEntityAlongAPathWithItsCallbacks) {
  Framework::Testing::HostTestApp app;
  app.SetScripts({Framework::Testing::Module("FrameworkHotfix.AppEntry", kGame)});
  // The connections form a chain by zero-based array index, not by Id: TargetIndex 1 is the
  // waypoint with Id 2. Both legs are 10 units long, one second each at the script's MoveSpeed of
  // 10.
  app.AddAsset(Framework::Testing::TestApp::kScriptBundle, "map.sco",
               R"({"$type": "Game.WayPointData", "MapName": "test", "WayPoints": [
    {"Id": 1, "Pos": [0, 0, 0], "Connections": [{"TargetIndex": 1, "Cost": 10, "Speed": 2, "ActionName": "walk"}]},
    {"Id": 2, "Pos": [10, 0, 0], "Connections": [{"TargetIndex": 2, "Cost": 10, "Speed": 4, "ActionName": "run"}]},
    {"Id": 3, "Pos": [10, 0, 10]}]})");
  app.AddAsset(Framework::Testing::TestApp::kScriptBundle, "walker.prefab",
               R"({"name": "walker", "components": [
    {"$type": "Framework.ActionAgent"}, {"$type": "Game.EntityAgent"}]})");
  ASSERT_TRUE(app.Start(true));
  ASSERT_TRUE(InterpreterEntry::Startup());
  ASSERT_TRUE(app.RunUntil([] { return InterpreterEntry::IsScriptRunning(); })) << app.LogText();
  auto call = [](const char* function) {
    return InterpreterEntry::Domain()->CallStatic<std::string>("FrameworkHotfix.AppEntry",
                                                               function);
  };
  InterpreterEntry::Domain()->CallStatic<void>("FrameworkHotfix.AppEntry", "Walk");
  std::string log;
  ASSERT_TRUE(app.RunUntil([&] {
    const std::string more = call("Log");
    // Empty reads are skipped so that the joined text gets no stray commas.
    if (!more.empty()) log += (log.empty() ? "" : ",") + more;
    return log.find("arrived") != std::string::npos;
  })) << log
      << app.LogText();
  // Before the second leg, BeforMoving reports "run" ahead of the waypoint change 1>2>3. The last
  // change has no next waypoint and passes 0, and the completion callback follows it.
  EXPECT_EQ(log, "true,10.0/10.0,walk@2.0,run@4.0,1>2>3,2>3>0,arrived 7");
  EXPECT_EQ(call("Where"), "10.0/10.0");
  // With the navigator destroyed, waypoint 3 no longer gives its x of 10 but 0.
  EXPECT_EQ(InterpreterEntry::Domain()->CallStatic<double>("FrameworkHotfix.AppEntry", "Done"),
            0.0);
  Framework::PrefabPool::Destroy();
}

}  // namespace
