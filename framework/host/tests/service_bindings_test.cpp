// The services a game reaches from its script, used as game code uses them on a running app:
// data tables with script parsers, operations of its own, formatting and the other utilities,
// ticks and offline time, touch drags through the event bus, the back key and tap callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "framework/host/interpreter_entry.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/i18n/i18n_text.h"
#include "framework/i18n/string_table.h"
#include "framework/input/android_back_manager.h"
#include "framework/input/screen_input_handler.h"
#include "framework/net/i_network_client.h"
#include "framework/net/network_manager.h"
#include "framework/net/server_info.h"
#include "framework/services/local_storage.h"
#include "framework/services/offline_timer.h"
#include "framework/services/tick_manager.h"
#include "framework/testing/test_app.h"

using Framework::InterpreterEntry;

namespace {

const char* kGame = R"lua(local S = { log = {} }
local function Note(text) S.log[#S.log + 1] = tostring(text) end
function S.Startup() end
function S.Destroy() end
function S.Log() local text = table.concat(S.log, ","); S.log = {}; return text end

-- Each table is "name=value" lines; the game's own format.
S.items, S.levels = {}, {}
local function Parser(into)
  return function(text)
    for name, value in text:gmatch("(%w+)=(%d+)") do into[name] = tonumber(value) end
  end
end
function S.LoadTables()
  local handle
  handle = Framework.DataTableOp.Load({ "data_table/items", "data_table/levels" },
    { Parser(S.items), Parser(S.levels) }, function()
      Note("items " .. S.items.apple .. "+" .. S.items.pear .. ", level " .. S.levels.farm)
      Note(handle.Done)
      handle:Release()
    end)
end
function S.LoadMismatched()
  return Framework.DataTableOp.Load({ "data_table/items" }, {}, function() Note("never") end)
end

function S.QueueOwnOperation()
  local op = Framework.AsyncOpDummy.Create()
  Note(op:AddSubOp(Framework.AsyncOpDummy.Create()))
  Note(op.Status == Framework.EAsyncOpStatus.None)
  local handle
  handle = Framework.AppEntry.ExecuteAsyncOp(op, function()
    Note(op.Succeeded and op:ToDesc())
    handle:Release()
  end)
end

function S.LoadByArgs()
  local group
  group = Framework.ResManager.LoadAssets({ Framework.LoadResArgs.New("data_table/items", Framework.ResType.TextAsset),
    { Name = "data_table/levels", ResType = Framework.ResType.TextAsset } }, function()
      Note(#group:GetSubResult(0).text .. "/" .. #group:GetSubResult(1).text)
      group:Release()
    end)
  local args = Framework.LoadResArgs.New("x", Framework.ResType.Prefab)
  args.Name = "hero"
  Note(args.Name .. ":" .. args.ResType)
end

function S.Formats()
  local Text, Path, Math = Framework.Utility.Text, Framework.Utility.Path, Framework.Utility.Math
  Note(Text.FormatTime(75) .. " " .. Text.FormatTime(75, true) .. " " .. Text.FormatTime(90061))
  Note(Text.FormatTicks(36610010000) .. " " .. Text.FormatAppVersion("1.2.0", 45))
  Note(Text.Format("{0}/{1:D2}", { 3, 5 }) .. " " .. Text.FormatArray({ 1, "a", true }))
  Note(Text.FormatDictionary({ gold = 3, gem = "x" }) .. " " .. Text.GetFullName(Framework.Utility, "Text"))
  Note(Path.GetRegularPath("a\\b") .. " " .. Path.GetCombinePath({ "a\\b", "c" }))
  Note(Math.Clamp(5, 1, 3) .. " " .. Math.Frac(-1.25) .. " " .. tostring(Math.IsPowerOfTwo(8)))
  Note(Math.QuadraticBezierLerp(0, 1, 2, 0.5) .. " " .. Math.CubicBezierLerp(Framework.Vector3.New(0, 0, 0),
    Framework.Vector3.New(0, 0, 0), Framework.Vector3.New(4, 0, 0), Framework.Vector3.New(4, 0, 0), 0.5).x)
  Note(string.format("%.3f", Math.YawToDir(90).x) .. " " .. Math.ArrayToVector3({ 1, 2, 3 }).z)
  local sequence = Math.GetRandomSequence(3, 1, 3)
  table.sort(sequence)
  Note(#Math.GetRandomSequence(5) .. " " .. table.concat(sequence, ""))
  Note(Math.fEpsilon < 0.00001 and Framework.Utility.DateTime.GetTimeStampMs() > 0)
  local picker = Framework.ListRandom.New()
  for id = 1, 3 do picker:AddItem(id) end
  local drawn = { picker:Next(), picker:Next(), picker:Next() }
  table.sort(drawn)
  Note(table.concat(drawn, "") .. " " .. picker:Next())
  Note(Framework.LogUtility.GetLogLevelName(Framework.LogLevel.Warn) .. " " .. Framework.LogUtility.GetLogLevelName(7))
  Note(Framework.AppEntry.GameNameSpace .. " " .. Framework.Utility.Bytes.ToHexStr("\1\171"))
end
function S.BadFormat() return Framework.Utility.Text.Format("{0}", nil) end
function S.ImpossibleSequence() return Framework.Utility.Math.GetRandomSequence(4, 1, 3) end

function S.Logging()
  Framework.Log.StartWatch()
  Framework.Log.StopWatch("{0} ms")
  Framework.Log.Warn("{0}/{1}", { 3, 5 })
  Framework.Log.Enabled = false
  Framework.Log.Warn("silenced")
  Note(Framework.Log.Enabled)
  Framework.Log.Enabled = true
end

function S.Ticks() return Framework.TickManager.Tick .. "/" .. Framework.TickManager.DeltaTick end

function S.WatchAbsence()
  Framework.EventCenter.Subscribe(Framework.OfflineTimer.Event.Offline, function() Note("offline") end)
  Framework.EventCenter.Subscribe(Framework.OfflineTimer.Event.Online, function()
    local away = Framework.OfflineTimer.OfflineDuration
    Note("back after " .. away.TotalSeconds .. " s = " .. away.TotalMinutes .. " min, online " ..
      tostring(Framework.OfflineTimer.Online))
  end)
end

local function P(v) return string.format("(%g, %g)", v.x, v.y) end
function S.WatchDrags()
  Note(Framework.ScreenInputHandler.SetDragThreshold(5))
  Framework.ScreenInputHandler.SetOpenUIInput(true)
  Note(Framework.ScreenInputHandler.HasOpenUIInput)
  local Event = Framework.ScreenInputHandler.Event
  Framework.EventCenter.Subscribe(Event.TouchBegan, function(e) Note("touch " .. P(e.Position)) end)
  Framework.EventCenter.Subscribe(Event.DragBegan, function(e)
    Note("drag " .. P(e.Position) .. " dir " .. P(e.Direction))
  end)
  Framework.EventCenter.Subscribe(Event.Dragging, function(e)
    Note("move " .. P(e.Position) .. " total " .. P(e.TotalDela))
  end)
  Framework.EventCenter.Subscribe(Event.DragEnd, function(e)
    Note("end " .. P(e.Position) .. " from " .. P(e.StartPosition))
  end)
end

function S.PushBackHandlers()
  local menu = Framework.AndroidBackAction.New(function() Note("menu closed") end)
  S.dialog = Framework.AndroidBackAction.New(function() Note("dialog closed") end)
  Note(Framework.AndroidBackManager.RegisterAction(menu))
  S.dialogHandle = Framework.AndroidBackManager.RegisterAction(S.dialog)
  Note(S.dialogHandle .. "/" .. S.dialog.HandleIndex .. "/" .. tostring(S.dialog.Enable))
end
function S.ReadAndCallAction() S.dialog.Action() end
function S.PopDialog() Framework.AndroidBackManager.UnRegisterActionForHandle(S.dialogHandle) end
function S.FailingBackHandler()
  Framework.AndroidBackManager.RegisterAction(Framework.AndroidBackAction.New(function() error("back failed") end))
end

function S.TapCallback()
  local tree = Engine.SceneObject.New("tree")
  local touch = tree:AddComponent(Framework.MobileTouchCallback)
  Note(touch.CallBack == nil)
  touch.CallBack = function() Note("tree tapped") end
  touch.CallBack()
  touch.CallBack = nil
  Note(touch.CallBack == nil)
end

function S.Success()
  Framework.NetworkManager.Success = function(ok) Note("sent " .. tostring(ok)) end
  Framework.NetworkManager.Send(Framework.MsgUtil.MsgId("Login"), "payload")
  Framework.NetworkManager.Success(true)
  Framework.NetworkManager.Success = nil
  Note(Framework.NetworkManager.Success == nil)
end
function S.Localise(label)
  Framework.EventCenter.Subscribe(Framework.I18nManager.Event.LanguageChanged, function()
    Note("changed to " .. Framework.LanguageHelper.GetLanguageCode(Framework.I18nManager.CurLanguage))
  end)
  Note(#Framework.I18nManager.SupportLanguages .. " " .. Framework.I18nManager.CurLanguage)
  local Table = Framework.StringTable
  Note(Table.Get("gold") .. "|" .. Table.GetWithFormat("have", { 3 }) .. "|" .. Table.Get("none") .. "|" ..
    tostring(Table.ContainsKey("gold")) .. tostring(Table.ContainsKey("")))
  label:SetTextWithFormat("have", { 5 })
  Note(label.StringId)
  Framework.I18nManager.SetLanguage(Framework.ELanguage.French)
  Note(Table.Get("gold"))
end
function S.Relabel(label)
  label:SetTextFormatArgs({ 7 })
  S.afterArgs = label.text
  label:SetText("gold")
  return S.afterArgs
end

function S.HandleServerMessages()
  Framework.ServerInfo.Signature = "sig-1"
  Note(Framework.ServerInfo.Signature .. " " .. Framework.ServerInfo.VersionName)
  local id = Framework.MsgUtil.MsgId("Game.Msg.Harvest")
  Framework.NetworkManager.RegisterHotfixAction(id, function(msgId, data)
    Note((msgId == id and "harvest " or "other ") .. data)
  end)
  Framework.NetworkManager.RegisterHotfixAction(7, function() Note("never the handler") end)
  Note(Framework.ServerTime.GetTimeStamp() == Framework.ServerTime.GetTimeStampMs() // 1000)
  return id
end
function S.StopHarvests(id) Framework.NetworkManager.UnregisterHotfixAction(id) end

function S.Timers()
  local ticks = 0
  S.repeating = Framework.TimerManager.CreateTimer(0, 16, function(tick) ticks = ticks + 1 end, 0, nil)
  local released = Framework.TimerManager.CreateTimer(0, 0, nil, 16, function() Note("released fired") end)
  Framework.TimerManager.ReleaseTimer(released)
  Framework.TimerManager.CreateTimer(0, 0, nil, 32, function(id)
    Note("done " .. tostring(ticks > 0))
    Framework.TimerManager.ReleaseTimer(S.repeating)
  end)
end

function S.RandomRanges()
  local random = Framework.Utility.Random
  local f, d = random:RangeFloat(1, 2), random:RangeDouble(-1, 0)
  return tostring(f >= 1 and f < 2 and d >= -1 and d < 0)
end

function S.Tips()
  Framework.EventCenter.Subscribe(Framework.Event.ShowTips, function(e)
    Note(e.StringId .. " " .. table.concat(e.FormatArgs, "+"))
  end)
  Framework.EventCenter.Fire(Framework.Event.ShowTips.CreateWithFormat("tip_gold", { 3, "x" }))
end
return S)lua";

// Instants of the offline timer's clock: 100-nanosecond ticks.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Runs the module above in a new app for each test. The framework's services are static and
// outlive that app, so what SetUp or a test body changes in them has to be undone in TearDown or
// by the test itself.
class ServiceBindingsTest : public ::testing::Test {
 protected:
  // Scripts, assets and supported languages go in before Start. Storage is attached before
  // I18nManager::Init, which looks for a stored language, and the language is settled before
  // StringTable::Init loads the table in it. The script starts last, when the services it calls
  // are ready.
  void SetUp() override {
    app.SetScripts({Framework::Testing::Module("FrameworkHotfix.AppEntry", kGame)});
    // The lines fit the pattern in Parser: a word, an equals sign and digits. Their lengths matter
    // too: LoadByArgs reports 15 and 7 bytes for the two tables, line ends included.
    app.AddAsset(Framework::Testing::TestApp::kScriptBundle, "data_table/items.txt",
                 "apple=3\npear=5\n");
    app.AddAsset(Framework::Testing::TestApp::kScriptBundle, "data_table/levels.txt", "farm=2\n");
    // These are the languages whose tables are added below as "en" and "fr". French has to be
    // listed, because SetLanguage ignores a language that is not supported.
    app.SetSupportLanguages({14, 18});
    app.AddLocalizedAsset(
        Framework::Testing::TestApp::kScriptBundle, "data_table/strings.txt", "en",
        R"([{"Id":"gold","String":"Gold"},{"Id":"have","String":"You have {0}"}])");
    app.AddLocalizedAsset(Framework::Testing::TestApp::kScriptBundle, "data_table/strings.txt",
                          "fr",
                          R"([{"Id":"gold","String":"Or"},{"Id":"have","String":"Tu as {0}"}])");
    ASSERT_TRUE(app.Start(true));
    Framework::LocalStorage::Attach(app.App().GetSettings());
    Framework::AndroidBackManager::Init();
    Framework::I18nManager::Init();
    Framework::StringTable::Init();
    ASSERT_TRUE(InterpreterEntry::Startup());
    // Frames are stepped until the module runs, because Call needs it loaded.
    ASSERT_TRUE(app.RunUntil([] { return InterpreterEntry::IsScriptRunning(); })) << app.LogText();
  }
  // The string table goes before the language manager, the reverse of their order in SetUp.
  void TearDown() override {
    Framework::NetworkManager::Destroy();
    Framework::StringTable::Destroy();
    Framework::I18nManager::Destroy();
    // One test gives the timer a clock that reads a local variable of the test body, which is gone
    // by now.
    Framework::OfflineTimer::Reset();
    Framework::NetworkManager::SetSuccess({});
    // WatchDrags changes this threshold and the UI input switch. Left at 5, the threshold would
    // change what a later test counts as a drag.
    Framework::ScreenInputHandler::SetDragThreshold(
        Framework::ScreenInputHandler::kDefaultDragThreshold);
    Framework::ScreenInputHandler::SetOpenUIInput(false);
    // The storage is attached to this app's settings, so it lets go while the app still exists;
    // the `app` member is destroyed after TearDown returns.
    Framework::LocalStorage::Detach();
  }

  // Calls a function of the module without arguments and returns its result as R, or nothing by
  // default. An error raised in the script leaves here as Engine::Script::ScriptError.
  template <class R = void>
  R Call(const char* function) {
    return InterpreterEntry::Domain()->CallStatic<R>("FrameworkHotfix.AppEntry", function);
  }
  std::string Log() { return Call<std::string>("Log"); }
  // Steps frames until the script's log has `count` entries, then returns them.
  std::string LogAfter(int count) {
    std::string log;
    // Reading the script's log empties it, so the pieces are gathered here. Entries are counted as
    // commas plus one: "a,b" has one comma and counts as 2, and an entry with a comma of its own
    // counts twice. RunUntil's result is not checked; if the entries do not come, the caller's
    // comparison fails and shows what did arrive.
    app.RunUntil([&] {
      const std::string more = Log();
      if (!more.empty()) log += (log.empty() ? "" : ",") + more;
      return !log.empty() && std::count(log.begin(), log.end(), ',') + 1 >= count;
    });
    return log;
  }
  // The key goes down and up in separate frames, so the app sees a full press and the next call
  // starts with the key released.
  void PressBack() {
    app.App().GetRuntime().GetInput().QueueKeyDown(Engine::KeyCode::Escape);
    app.Frame();
    app.App().GetRuntime().GetInput().QueueKeyUp(Engine::KeyCode::Escape);
    app.Frame();
  }

  Framework::Testing::HostTestApp app;
};

}  // namespace

TEST_F(ServiceBindingsTest, DataTablesLoadAndAreParsedByTheScriptsParsers) {
  Call("LoadTables");
  // The callback reads both tables, which shows that the parsers ran before it. The comma inside
  // the first entry already brings LogAfter to 2; this works because both notes are made in one
  // callback, between two reads of the log.
  EXPECT_EQ(LogAfter(2), "items 3+5, level 2,true");
  Call("LoadMismatched");
  // A path without a parser must not reach the callback, which would note "never". The frames give
  // a load that was queued by mistake time to finish.
  app.RunFrames(5);
  EXPECT_EQ(Log(), "");
}

TEST_F(ServiceBindingsTest, TheScriptQueuesOperationsOfItsOwnAndBuildsLoadArguments) {
  Call("QueueOwnOperation");
  // The first two entries are noted before the operation is queued: the child is accepted and the
  // status is still None. The third comes from the completion callback, where `op.Succeeded and
  // op:ToDesc()` gives the description on success and false otherwise.
  EXPECT_EQ(LogAfter(3), "true,true,Framework.AsyncOpDummy: Dummy");
  Call("LoadByArgs");
  // "hero:1" comes first although the script notes it after starting the load, because the load's
  // callback runs later. The lengths follow the order of the arguments, one made by New and the
  // other a plain table.
  EXPECT_EQ(LogAfter(2), "hero:1,15/7");
}

// Random results are sorted to make them comparable: three numbers drawn from 1 to 3 must be 1, 2
// and 3 without repeats, and the picker hands out its three items once before a fourth Next gives
// -1. The dictionary prints gem before gold although the script lists gold first, so the expected
// text relies on that order.
TEST_F(ServiceBindingsTest, CountdownsAndTheOtherUtilitiesFormatAsThePartsSay) {
  Call("Formats");
  // 90061 seconds are 25 hours, 1 minute and 1 second: hours run past 24 and do not turn into
  // days. 36610010000 ticks divided by 10,000,000 are 3661.001 seconds, hence 1:01:01.001. The
  // quadratic curve at 0.5 is 0.25*0 + 0.5*1 + 0.25*2 = 1.0, and the cubic's x is 0.375*4 +
  // 0.125*4 = 2.0. Byte 171 is ab in hexadecimal.
  EXPECT_EQ(Log(),
            "01:15 00:01:15 25:01:01,"
            "1:01:01.001 1.2.0.45,"
            "3/05 [1, a, True],"
            "{gem: x,gold: 3,} Framework.Utility.Text,"
            "a/b a/b/c,"
            "3 -0.25 true,"
            "1.0 2.0,"
            "1.000 3.0,"
            "5 123,"
            "true,"
            "123 -1,"
            "WARN Unknon LogLevel 7,"
            "Game 01ab");
  // The placeholder {0} gets nil instead of an argument list.
  EXPECT_THROW(Call<std::string>("BadFormat"), Engine::Script::ScriptError);
  // Four different numbers cannot be drawn from 1 to 3, so the request fails instead of repeating
  // one.
  EXPECT_THROW(Call("ImpossibleSequence"), Engine::Script::ScriptError);
}

TEST_F(ServiceBindingsTest, LoggingFormatsAndCanBeSwitchedOff) {
  Call("Logging");
  // The script reads Enabled while logging is off and switches it on again before it returns.
  EXPECT_EQ(Log(), "false");
  // app.Log() is the host's log, not the script's list that the fixture's Log() reads and empties.
  EXPECT_TRUE(app.Log().Contains("3/5"));
  EXPECT_FALSE(app.Log().Contains("silenced"));
}

TEST_F(ServiceBindingsTest, TheScriptReadsTheFrameworkClock) {
  app.RunFrames(3);
  // Both sides read the same counter with no frame between them, so the test need not know how
  // many frames SetUp took.
  EXPECT_EQ(Call<std::string>("Ticks"), std::to_string(Framework::TickManager::Tick()) + "/16");
}

TEST_F(ServiceBindingsTest, OfflineTimeIsReadWhenTheAppComesBack) {
  std::int64_t now = 638'000'000'000'000'000;
  // The clock reads `now` by reference, so adding to the variable moves the timer's time. The
  // start value does not matter, just the difference: 600 * 10,000,000 = 6,000,000,000 ticks, or
  // 600 / 60 = 10 minutes.
  Framework::OfflineTimer::Reset([&now] { return now; });
  Call("WatchAbsence");
  Framework::OfflineTimer::OnAppEnterBackground();
  now += 600 * kTicksPerSecond;
  Framework::OfflineTimer::OnAppEnterForeground();
  // No frame runs before the log is read, so both events must reach their subscribers within the
  // two calls above, with the duration and Online already set.
  EXPECT_EQ(Log(), "offline,back after 600.0 s = 10.0 min, online true");
}

TEST_F(ServiceBindingsTest, ADragReachesTheScriptThroughTheEventBus) {
  Engine::Input& input = app.App().GetRuntime().GetInput();
  input.SetTouchSupported(true);
  Call("WatchDrags");
  EXPECT_EQ(Log(), "true,true");
  input.QueueTouchDown(0, {100, 100});
  app.Frame();
  // The move is (4, 3) and sqrt(16 + 9) = 5, so reaching the threshold exactly is enough. The
  // direction is the move divided by its length: 4/5 and 3/5.
  input.QueueTouchMove(0, {104, 103});  // 5 pixels: a drag at the script's threshold
  app.Frame();
  input.QueueTouchMove(0, {110, 103});
  app.Frame();
  input.QueueTouchUp(0, {110, 103});
  app.Frame();
  // Total and start are measured from where the drag began, not from the touch at (100, 100): 110
  // - 104 = 6 and 103 - 103 = 0. The frame that begins the drag sends no move event as well.
  EXPECT_EQ(Log(),
            "touch (100, 100),drag (104, 103) dir (0.8, 0.6),"
            "move (110, 103) total (6, 0),end (110, 103) from (104, 103)");
}

TEST_F(ServiceBindingsTest, BackKeyHandlersArePushedAndPoppedByTheScript) {
  Call("PushBackHandlers");
  // Handles count up from 1, and the registered action carries its own handle in HandleIndex.
  EXPECT_EQ(Log(), "1,2/2/true");
  PressBack();
  // The handler registered last takes the key; the menu below it is not called.
  EXPECT_EQ(Log(), "dialog closed");
  // The script reads the action back as a property and calls it without the back key.
  Call("ReadAndCallAction");
  EXPECT_EQ(Log(), "dialog closed");
  Call("PopDialog");
  // With the dialog unregistered by its handle, the same key reaches the menu.
  PressBack();
  EXPECT_EQ(Log(), "menu closed");
  Call("FailingBackHandler");
  PressBack();
  // An error in a handler is logged and does not leave app.Frame(). The frame after this shows
  // that the app still steps.
  EXPECT_TRUE(app.Log().Contains("AndroidBackAction: script callback failed"));
  app.Frame();
}

TEST_F(ServiceBindingsTest, TapCallbacksAndTheSendResultAreScriptProperties) {
  Call("TapCallback");
  EXPECT_EQ(Log(), "true,tree tapped,true");
  Call("Success");
  // This test sets up no network client, and Send reports false to the callback before it returns.
  // "sent true" comes from the script calling the property itself, and the last entry from reading
  // it after it was set to nil.
  EXPECT_EQ(Log(), "sent false,sent true,true");
}

TEST_F(ServiceBindingsTest, TheScriptSwitchesTheLanguageAndItsLabelsFollow) {
  auto label = Engine::SceneObject::Create("label")->AddComponent<Framework::I18nText>();
  InterpreterEntry::Domain()->CallStatic<void>("FrameworkHotfix.AppEntry", "Localise", label);
  // An id that is not in the table shows in angle brackets, and the empty id is reported as
  // absent. "changed to fr" stands before "Or" because SetLanguage reloads the table and fires its
  // event before it returns.
  EXPECT_EQ(Log(), "2 14,Gold|You have 3|<none>|truefalse,have,changed to fr,Or");
  // The label kept its id and its argument 5, so the language change formatted the French entry
  // "Tu as {0}" again without help from the script.
  EXPECT_EQ(label->GetText(), "Tu as 5");
  EXPECT_EQ(InterpreterEntry::Domain()->CallStatic<std::string>("FrameworkHotfix.AppEntry",
                                                                "Relabel", label),
            "Tu as 7");
  // SetText drops the arguments set before, so the plain entry shows.
  EXPECT_EQ(label->GetText(), "Or");
}

TEST_F(ServiceBindingsTest, ServerMessagesReachTheScriptsHandlerByProtocolId) {
  const std::string url = "http://127.0.0.1:1/game";
  // The client is needed for its message handler; the test hands messages to that handler
  // directly, so no server has to answer.
  ASSERT_TRUE(Framework::NetworkManager::InitHttp(std::span<const std::string>(&url, 1)));
  const int id = Call<int>("HandleServerMessages");
  EXPECT_EQ(Log(), "sig-1 " + Framework::ServerInfo::VersionName() + ",true");
  EXPECT_EQ(Framework::ServerInfo::Signature(), "sig-1");
  Framework::NetMsgHandler& handler = Framework::NetworkManager::Client()->MsgHandler();
  const Engine::Bytes data{'o', 'k'};
  EXPECT_TRUE(handler.DispatchHotfix(id, data));
  EXPECT_TRUE(handler.DispatchHotfix(7, data));
  // Registering 7 with a second function adds the id but does not replace the function: the first
  // one receives both messages and notes "other" for 7. The bytes reach the script as a string.
  EXPECT_EQ(Log(), "harvest ok,other ok");
  InterpreterEntry::Domain()->CallStatic<void>("FrameworkHotfix.AppEntry", "StopHarvests", id);
  // False means that no handler took the message.
  EXPECT_FALSE(handler.DispatchHotfix(id, data));
  // TearDown does not touch the signature, so the test resets it.
  Framework::ServerInfo::SetSignature("");
}

TEST_F(ServiceBindingsTest, TimersRandomRangesAndTipsFromTheScript) {
  Call("Timers");
  // The released timer was due at 16, before this one at 32, and would have put its entry first.
  // "true" means the repeating timer had ticked by then; the callback releases it.
  EXPECT_EQ(LogAfter(1), "done true");
  app.RunFrames(3);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Call<std::string>("RandomRanges"), "true");
  Call("Tips");
  // The tip is fired and handled within the call, so no frame is needed. The subscriber gets the
  // id and the arguments apart, not a finished text.
  EXPECT_EQ(Log(), "tip_gold 3+x");
}
