// Script functions that native code calls from inside a frame: per-frame callbacks of the root's
// registries and event handlers.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "framework/async/app_loop.h"
#include "framework/i18n/i18n_manager.h"
#include "framework/services/event_center.h"
#include "framework/services/show_tips.h"
#include "framework/testing/host_domain.h"

using Framework::AppLoop;
using Framework::EventCenter;
using ShowTips = Framework::Event::ShowTips;

namespace {

// The loop's callback lists are static. A script function left in them would be called after its
// domain, a local of the test body, is gone.
class ScriptCallbacks : public ::testing::Test {
 protected:
  void TearDown() override { AppLoop::Reset(); }
};

}  // namespace

TEST_F(ScriptCallbacks, PerFrameCallbacksRunEachFrameUntilRemovedAndErrorsKeepTheFrameGoing) {
  // Fail is registered before Tick, so Tick can only count if the loop goes on after an error in
  // the same frame.
  Framework::Testing::HostDomain host(R"(local S = { ticks = 0 }
    local function Tick()
      S.ticks = S.ticks + 1
      if S.ticks == 3 then Framework.AppEntry.UnRegisterUpdate(Tick) end
    end
    local function Fail() error("tick failed") end
    function S.Start()
      Framework.AppEntry.RegisterUpdate(Fail)
      Framework.AppEntry.RegisterUpdate(Tick)
    end
    function S.Ticks() return S.ticks end
    return S)");
  host.Call("Start");
  // Tick counts 1, 2 and 3 and removes itself during the third frame, so the last two frames run
  // Fail alone. That leaves 3 ticks and one callback, which also shows that a failing callback
  // stays registered.
  for (int frame = 0; frame < 5; ++frame) AppLoop::InvokeUpdates();
  EXPECT_EQ(host.Call<int>("Ticks"), 3);
  EXPECT_EQ(AppLoop::UpdateCount(), 1u);
  const std::string expected =
      "per-frame callback failed: Test/Script.lua:6: tick failed\nstack traceback";
  EXPECT_TRUE(host.Log().Contains(expected));
  EXPECT_TRUE(host.Log().Contains("Test/Script.lua:6: in "));
}

// A native fire logs a failing handler and goes on to the next; a script fire stops there and
// hands the error to the firing script.
TEST_F(ScriptCallbacks, EventHandlersAreCalledByClassAndAFailureGoesToWhoFired) {
  Framework::Testing::HostDomain host(R"(local S = { seen = {} }
    local function Fail(e) error("handler failed on " .. e.StringId) end
    local function Record(e) S.seen[#S.seen + 1] = e.StringId end
    local function Language(e) S.seen[#S.seen + 1] = "language"; S.language = e end
    function S.Subscribe()
      Framework.EventCenter.Subscribe(Framework.Event.ShowTips, Fail)
      Framework.EventCenter.Subscribe(Framework.Event.ShowTips, Record)
      Framework.EventCenter.Subscribe(Framework.I18nManager.Event.LanguageChanged, Language)
    end
    function S.Unsubscribe()
      Framework.EventCenter.Unsubscribe(Framework.Event.ShowTips, Record)
      Framework.EventCenter.Unsubscribe(Framework.Event.ShowTips, Fail)
    end
    function S.FireTip(id)
      local ok, message = pcall(Framework.EventCenter.Fire, Framework.Event.ShowTips.Create(id))
      return ok and "delivered" or message
    end
    function S.FireLanguage() Framework.EventCenter.Fire(S.language) end
    function S.SubscribeToNonEvent() Framework.EventCenter.Subscribe(Framework.ResManager, Record) end
    function S.Seen() local text = table.concat(S.seen, ","); S.seen = {}; return text end
    return S)");
  host.Call("Subscribe");
  // Fail was subscribed before Record. Record still notes "native", because a native fire goes on
  // after the failure.
  EventCenter::Fire(ShowTips::Create("native"));
  // Where the script fired, then where the handler failed.
  EXPECT_EQ(host.Call<std::string>("FireTip", "script"),
            "Test/Script.lua:15: Test/Script.lua:2: handler failed on script");
  // The handler keeps this event in S.language, and FireLanguage tries to fire it again further
  // down.
  EventCenter::Fire(Framework::I18nManager::Event::LanguageChanged::Create());
  // The text "script" is missing from the list because the script's fire stopped at Fail and did
  // not reach Record. Seen also empties the list for the next check.
  EXPECT_EQ(host.Call<std::string>("Seen"), "native,language");
  EXPECT_TRUE(
      host.Log().Contains("event handler of Framework.Event.ShowTips: script callback "
                          "failed: Test/Script.lua:2: handler failed on native\nstack traceback"));

  // Unsubscribing works by the identity of the function: the script passes the same local
  // functions that it subscribed.
  host.Call("Unsubscribe");
  EventCenter::Fire(ShowTips::Create("after"));
  EXPECT_EQ(host.Call<std::string>("Seen"), "");

  // Two refusals with their texts: an event class that is fired by native code alone, and a class
  // that is no event at all.
  const std::pair<const char*, const char*> refusals[] = {
      {"FireLanguage",
       "Events of class Framework.I18nManager.Event.LanguageChanged are not fired by the script."},
      {"SubscribeToNonEvent", "Not an event class: Framework.ResManager"},
  };
  for (const auto& [function, message] : refusals) {
    SCOPED_TRACE(function);
    try {
      host.Call(function);
      // ADD_FAILURE lets the loop go on to the next row, where FAIL would leave the test.
      ADD_FAILURE() << "accepted";
    } catch (const Engine::Script::ScriptError& error) {
      EXPECT_NE(error.Message().find(message), std::string::npos) << error.Message();
    }
  }
}
