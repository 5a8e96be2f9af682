// The framework's bindings as game code uses them, in a script started by the host on a real
// app: resources, scene objects, timers, messages and the small services.
#include "framework/host/framework_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/script/script_error.h"
#include "framework/async/app_loop.h"
#include "framework/host/interpreter_entry.h"
#include "framework/net/network_manager.h"
#include "framework/res/prefab_pool.h"
#include "framework/services/local_storage.h"
#include "framework/testing/test_app.h"

using Engine::Script::ScriptError;
using Framework::InterpreterEntry;

namespace {

// Callbacks add their notes whenever they run, so a test either reads Log at once or gathers it
// over frames with LogAfter. LogAfter counts entries by their commas, so a note must not contain
// one. Handles are declared before they are assigned because their callbacks use them. The texts
// given to error() are also searched for by WhereIs, so each must appear first on the line that
// raises it.
const char* kGame = R"lua(local S = { log = {} }
local function Note(text) S.log[#S.log + 1] = tostring(text) end
function S.Startup() end
function S.Destroy() end
function S.Log() local text = table.concat(S.log, ","); S.log = {}; return text end

function S.LoadGreeting()
  local handle
  handle = Framework.ResManager.LoadAsset("greeting", Framework.ResType.TextAsset, function()
    Note(handle.Result.text)
    Note(handle.Done)
    handle:Release()
    Note(tostring(handle.Valid) .. "/" .. handle:Release())
  end)
  Note(handle.Valid)
  local group
  group = Framework.ResManager.LoadAssets({ { Name = "greeting", ResType = 12 }, { Name = "hero", ResType = Framework.ResType.Prefab } }, function()
    Note(group:GetSubResult(0).text .. "+" .. group:GetSubResult(1):ToString())
    group:Release()
  end)
  Note(Framework.ResManager.LoadAsset("nothing", Framework.ResType.TextAsset).Valid)
  Framework.ResManager.LoadAsset("greeting", 12, function() error("load callback failed") end)
end
function S.BadLoadArgs() Framework.ResManager.LoadAssets({ { Name = 7 } }) end

function S.CreateHero()
  local hero
  hero = Framework.PrefabPool.CreateInstance("hero", function()
    Note(hero.Valid)
    Note(hero.GameObject.name)
    Note(hero.Transform:Find("arm").gameObject.name)
    local ref = hero.GameObject:GetComponent(Framework.PrefabRefrence)
    Note(ref:GetRefClassName())
    Note(ref:GetProperty(Engine.Transform, "arm").gameObject.name)
    ref:ForEachProperties(function(name, value) Note(name .. ":" .. tostring(value:Is(Engine.Transform))) end)
    hero:Release()
  end)
end

function S.PoolAndProperties()
  local hero
  hero = Framework.PrefabPool.CreateInstance("hero", function()
    local ref = hero.GameObject:GetComponent(Framework.PrefabRefrence)
    Note(ref:TryGetProperty(Engine.Transform, "arm").gameObject.name)
    Note(ref:TryGetProperty(Engine.Transform, "leg"))
    hero:Destroy()
    Note(hero.Valid)
    hero:Release()
  end)
end

function S.OpenFarm()
  Framework.EventCenter.Subscribe(Framework.ResManager.Event.ProgressChanged, function(e)
    if not S.progressNoted then
      S.progressNoted = true
      Note("progress " .. tostring(e.Progress >= 0.5 and e.Progress <= 1))
    end
  end)
  Framework.ResManager.StartRecordProgress(0.5, 1)
  local scene
  scene = Framework.ResManager.LoadScene("farm", function()
    Framework.ResManager.EndRecordProgress()
    Note(scene:GetSubResult(0).text .. " " .. tostring(Framework.ResManager.Progress >= 0))
    scene:Release()
  end, Engine.SceneOpenMode.Additive, { Framework.LoadResArgs.New("greeting", Framework.ResType.TextAsset) })
end

function S.AllRegistries()
  local function Count(name) return function() S[name] = (S[name] or 0) + 1 end end
  S.fixed, S.lateFixed, S.late = Count("fixedCount"), Count("lateFixedCount"), Count("lateCount")
  Framework.AppEntry.RegisterFixedUpdate(S.fixed)
  Framework.AppEntry.RegisterLateFixedUpdate(S.lateFixed)
  Framework.AppEntry.RegisterLateUpdate(S.late)
end
function S.DropRegistries()
  Framework.AppEntry.UnRegisterFixedUpdate(S.fixed)
  Framework.AppEntry.UnRegisterLateFixedUpdate(S.lateFixed)
  Framework.AppEntry.UnRegisterLateUpdate(S.late)
end
function S.Counts() return (S.fixedCount or 0) .. "/" .. (S.lateFixedCount or 0) .. "/" .. (S.lateCount or 0) end

function S.BuildScene()
  local root = Engine.SceneObject.New("root")
  local child = Engine.SceneObject.New("child")
  child.transform:SetParent(root.transform)
  root.transform.position = Framework.Vector3.New(10, 0, 0)
  child.transform.localPosition = Framework.Vector3.New(1, 2, 3)
  Note(child.transform.position.x)
  Note(root.transform.childCount)
  Note(root.transform:Find("child").gameObject.name)
  Note(root.transform:GetChild(5))
  root:SetActive(false)
  Note(child.activeInHierarchy)
  child:Destroy()
  S.child = child
end
function S.ChildAlive() return Engine.Object.IsAlive(S.child) end

function S.StartTimers()
  Framework.TimerManager.DelayTimer(20, function() error("timer failed") end)
  Framework.TimerManager.DelayTimer(40, function(id) Note("timer " .. (id > 0 and "fired" or "none")) end)
end

function S.Services()
  Note(Framework.MsgUtil.MsgId("123456789"))
  Framework.NetworkManager.SetSuccess(function(ok) Note("sent " .. tostring(ok)) end)
  Framework.NetworkManager.Send(Framework.MsgUtil.MsgId("Login"), "payload")
  local random = Framework.Utility.Random
  local roll = random:RangeInt(1, 7)
  Note(roll >= 1 and roll < 7)
  local picker = Framework.WeightRandom.New()
  picker:AddItem(1, 0)
  picker:AddItem(2, 5)
  Note(picker:Next() .. "/" .. picker.Count)
  Framework.LocalStorage.SetBool("tutorial_done", true)
  Framework.LocalStorage.SetObject("profile", { name = "ann", gold = 12 })
  Note(Framework.LocalStorage.GetBool("tutorial_done"))
  Note(Framework.LocalStorage.GetObject("profile").gold)
  Note(Framework.LocalStorage.GetString("absent", "fallback"))
  Note(Framework.StringTable.Get("UI_missing"))
  Note(Framework.LanguageHelper.GetLanguageCode(Framework.ELanguage.English))
end
function S.BadRange() return Framework.Utility.Random:RangeInt(5, 1) end
function S.Quit() Framework.AppEntry.Quit() end
return S)lua";

// "FrameworkHotfix/AppEntry.lua:<line>" of the line of kGame that holds `text`.
std::string WhereIs(const std::string& text) {
  // The line number is the count of newlines before the first occurrence, plus one: text on the
  // first line has none before it and gives 1. `text` must occur in kGame. The script begins right
  // after the opening delimiter, so these numbers agree with Lua's own, and the result has the
  // form of the prefix that error() puts before its message.
  const std::string game = kGame;
  const auto line = std::count(game.begin(), game.begin() + game.find(text), '\n') + 1;
  return "FrameworkHotfix/AppEntry.lua:" + std::to_string(line) + ": ";
}

class FrameworkBindingsTest : public ::testing::Test {
 protected:
  // Scripts and assets are added before Start, which builds the package from them. Local storage
  // is attached after Start, when the app and its settings exist, and before the script can use
  // it.
  void SetUp() override {
    app.SetScripts({Framework::Testing::Module("FrameworkHotfix.AppEntry", kGame)});
    app.AddAsset(Framework::Testing::TestApp::kScriptBundle, "greeting.txt", "hello");
    app.AddAsset(Framework::Testing::TestApp::kScriptBundle, "farm.scene",
                 R"([{"name": "field"}])");
    // "hand" names no component and so does not resolve to a Transform, while "arm" does. The
    // pooled instance test relies on that difference and on the order of the two properties.
    app.AddAsset(Framework::Testing::TestApp::kScriptBundle, "hero.prefab", R"({
      "name": "hero",
      "components": [{
        "$type": "Framework.PrefabRefrence",
        "mRefClassName": "Game.HeroView",
        "mProperties": [
          {"Name": "hand", "Value": {"path": "arm/hand"}},
          {"Name": "arm", "Value": {"path": "arm", "component": "Engine.Transform"}}
        ]
      }],
      "children": [{"name": "arm", "children": [{"name": "hand"}]}]
    })");
    ASSERT_TRUE(app.Start(true));
    Framework::LocalStorage::Attach(app.App().GetSettings());
    // Startup returns before the script is running, so frames are stepped until it is; Call needs
    // the running domain.
    ASSERT_TRUE(InterpreterEntry::Startup());
    ASSERT_TRUE(app.RunUntil([] { return InterpreterEntry::IsScriptRunning(); })) << app.LogText();
  }
  // Runs while `app` still exists. The static services let go of what belongs to this test: the
  // pooled instances, the Lua function set as the network callback and the app's settings.
  void TearDown() override {
    Framework::PrefabPool::Destroy();
    Framework::NetworkManager::SetSuccess({});
    Framework::LocalStorage::Detach();
  }

  // A Lua error in the called function comes out as a ScriptError, which the tests of bad
  // arguments expect.
  template <class R = void>
  R Call(const char* function) {
    return InterpreterEntry::Domain()->CallStatic<R>("FrameworkHotfix.AppEntry", function);
  }
  // Steps frames until the script's log has `count` entries, then returns them.
  std::string LogAfter(int count) {
    // Every read empties the script's log, so the pieces are joined here. Reads of "true" and then
    // "false,hello" give "true,false,hello": two commas, three entries. The result can hold more
    // than `count` entries when several arrive together, and fewer when the frames run out, so the
    // caller's comparison shows how far the script got.
    std::string log;
    int entries = 0;
    app.RunUntil([&] {
      const std::string more = Call<std::string>("Log");
      // An empty read is skipped, or it would add a comma and count as an entry.
      if (!more.empty()) {
        log += (log.empty() ? "" : ",") + more;
        entries = static_cast<int>(std::count(log.begin(), log.end(), ',')) + 1;
      }
      return entries >= count;
    });
    return log;
  }

  Framework::Testing::HostTestApp app;
};

}  // namespace

// The first two notes are made during the call: a valid handle, then an invalid one for the
// unknown asset. The rest come from callbacks: the text, Done, and after Release an invalid handle
// whose second Release gives 0. The group's results keep the order of the request. The last load's
// callback raises an error, which is logged with its script line and does not stop the others.
TEST_F(FrameworkBindingsTest, ResourcesLoadWithScriptCallbacksAndHandles) {
  Call("LoadGreeting");
  EXPECT_EQ(LogAfter(6), "true,false,hello,true,false/0,hello+hero.prefab");
  EXPECT_TRUE(app.Log().Contains("ResManager.LoadAsset: script callback failed: " +
                                 WhereIs("load callback failed") + "load callback failed"))
      << app.LogText();
  // A Name that is a number is refused in the call itself, so the error reaches the caller and not
  // the log.
  EXPECT_THROW(Call("BadLoadArgs"), ScriptError);
}

// The instance carries the "(Clone)" suffix, while its child keeps the prefab's name. The last two
// notes are the properties in prefab order, each with whether it is a Transform.
TEST_F(FrameworkBindingsTest, PooledInstancesReachTheScript) {
  Call("CreateHero");
  EXPECT_EQ(LogAfter(7), "true,hero(Clone),arm,Game.HeroView,arm,hand:false,arm:true");
}

TEST_F(FrameworkBindingsTest, SceneObjectsAndTransforms) {
  // The child's world x is 10 + 1 = 11.0. GetChild(5) is past the single child and gives nil, and
  // the child counts as inactive because its parent is.
  Call("BuildScene");
  EXPECT_EQ(Call<std::string>("Log"), "11.0,1,child,nil,false");
  EXPECT_TRUE(Call<bool>("ChildAlive"));
  // Destroy takes effect with the frame, so the child is alive before it and gone after it.
  app.Frame();
  EXPECT_FALSE(Call<bool>("ChildAlive"));
}

TEST_F(FrameworkBindingsTest, TimersCallTheScriptAndAFailingOneLeavesTheOthersRunning) {
  Call("StartTimers");
  // Waits for the later timer (40 against 20), so the failing one has already run when the log is
  // checked.
  EXPECT_EQ(LogAfter(1), "timer fired");
  EXPECT_TRUE(app.Log().Contains(
      "timer completion: script callback failed: " + WhereIs("timer failed") + "timer failed"))
      << app.LogText();
}

TEST_F(FrameworkBindingsTest, MessagesRandomnessStorageAndTexts) {
  // No frame runs before the log is read, so even the send callback has been called within Send,
  // with false. The roll's upper bound is exclusive. The picker can give only 2, as item 1 has
  // weight 0, and its count still includes both. The stored gold comes back as the integer 12, and
  // a missing text gives its key in angle brackets.
  Call("Services");
  EXPECT_EQ(Call<std::string>("Log"),
            "-873187034,sent false,true,2/2,true,12,fallback,<UI_missing>,en");
  // The range from 5 to 1 is reversed, which raises an error instead of giving a number.
  EXPECT_THROW(Call<int>("BadRange"), ScriptError);
}

TEST_F(FrameworkBindingsTest, QuitAsksTheEngineToEndTheApplication) {
  EXPECT_FALSE(app.App().GetRuntime().IsQuitRequested());
  // Only a request is recorded: the call returns and the app stays usable for the teardown.
  Call("Quit");
  EXPECT_TRUE(app.App().GetRuntime().IsQuitRequested());
}

TEST_F(FrameworkBindingsTest, PooledInstancesAreDestroyedAndTheirPropertiesTried) {
  // A property that is not there gives nil from TryGetProperty, and Destroy makes the handle
  // invalid at once.
  Call("PoolAndProperties");
  EXPECT_EQ(LogAfter(3), "arm,nil,false");
}

TEST_F(FrameworkBindingsTest, AScenesLoadIsRecordedAndItsAdditionAssetsRead) {
  // The script notes only the first progress event, so repeated ones cannot make up the two
  // entries awaited. The "hello" is the additional asset passed with the scene, read as sub-result
  // 0.
  Call("OpenFarm");
  // The progress event comes in the frames of the load, the callback at its end.
  const std::string log = LogAfter(2);
  EXPECT_NE(log.find("progress true"), std::string::npos) << log;
  EXPECT_NE(log.find("hello true"), std::string::npos) << log << app.LogText();
}

TEST_F(FrameworkBindingsTest, FixedAndLateCallbacksRunUntilRemoved) {
  Call("AllRegistries");
  // The loop is invoked directly, not through frames, so each callback's count is exact. One fixed
  // pass runs both the fixed and the late fixed callback.
  Framework::AppLoop::InvokeFixedUpdates();
  Framework::AppLoop::InvokeLateUpdates();
  EXPECT_EQ(Call<std::string>("Counts"), "1/1/1");
  // Removal needs the same function values that were registered, which is why the script keeps
  // them in S.
  Call("DropRegistries");
  Framework::AppLoop::InvokeFixedUpdates();
  Framework::AppLoop::InvokeLateUpdates();
  EXPECT_EQ(Call<std::string>("Counts"), "1/1/1");
}
