// The outside services as game code uses them: a rewarded ad shown on the simulated network, the
// analytics chain and its constants, notifications and the device services.

#include <gtest/gtest.h>

#include <string>

#include "engine/script/script_error.h"
#include "framework/async/app_loop.h"
#include "framework/host/interpreter_entry.h"
#include "framework/sdk/ad_manager.h"
#include "framework/sdk/analytics_manager.h"
#include "framework/sdk/service_simulator.h"
#include "framework/testing/test_app.h"

namespace {

using Framework::InterpreterEntry;

// The script notes what happens in S.log, and Log returns the notes joined by commas and empties
// the list, so each check sees what is new since the last one.
const char* kGame = R"lua(local S = { log = {} }
local function Note(text) S.log[#S.log + 1] = tostring(text) end
function S.Startup() end
function S.Destroy() end
function S.Log() local text = table.concat(S.log, ","); S.log = {}; return text end

function S.ShowAd()
  local shown = Framework.Sdk.AdManager.Inst:ShowRewardAd(function(rewarded)
    Note("closed " .. tostring(rewarded))
  end, "DoubleCoins", nil, function(state, point)
    Note(point .. " " .. state)
  end)
  Note(shown)
end
function S.ShowWithoutStateCallback()
  Framework.Sdk.AdManager.Inst:ShowRewardAd(function() end, "p", "", nil)
end

function S.Services()
  local Analytics = Framework.Sdk.AnalyticsManager
  local chained = Analytics.Inst:LogEvent("x", Analytics.A_TYPE_ALL):AddParam("a", 1, 0)
  Note(chained == Analytics.Inst)
  chained:Flush()
  Note(Analytics.A_TYPE_THINKING .. "/" .. Analytics.A_TYPE_ALL)
  Analytics.A_TYPE_GDT = 128
  Note(Analytics.A_TYPE_GDT)
  Analytics.Inst:UserSet({ level = 2 }, Analytics.A_TYPE_ALL)
  Framework.Sdk.PushNotificationManager.Inst:PushLocalNotification("t", "m", 0, false)
  Note(Framework.Sdk.AdAgent.EAgentState.CloseGetReward)
  Note(DeviceID.Get():sub(1, 8))
  Note(PlayerCommunity.JoinDiscord())
end
return S)lua";

// A plain function, so that registering and unregistering name the same callback.
void UpdateAds() {
  Framework::Sdk::AdManager::Inst()->OnUpdate();
}

class SdkBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.SetScripts({Framework::Testing::Module("FrameworkHotfix.AppEntry", kGame)});
    ASSERT_TRUE(app.Start(true));
    // The simulator needs the runtime, which the app has once it is started. Both the simulator
    // and the ad update are in place before the script runs.
    services = Framework::Sdk::ServiceSimulator::Create(app.App().GetRuntime(), {});
    Framework::AppLoop::RegisterUpdate(&UpdateAds);
    ASSERT_TRUE(InterpreterEntry::Startup());
    ASSERT_TRUE(app.RunUntil([] { return InterpreterEntry::IsScriptRunning(); })) << app.LogText();
  }
  void TearDown() override {
    Framework::AppLoop::UnRegisterUpdate(&UpdateAds);
    Framework::Sdk::AdManager::Inst()->Destroy();
    // The script in the last test writes 128 into this native static, and the change would
    // otherwise reach later tests.
    Framework::Sdk::AnalyticsManager::A_TYPE_GDT = 4;
    services.reset();
  }

  // Runs `function`, then hands back what the script noted.
  std::string Call(const char* function) {
    InterpreterEntry::Domain()->CallStatic<void>("FrameworkHotfix.AppEntry", function);
    return Noted();
  }
  std::string Noted() {
    return InterpreterEntry::Domain()->CallStatic<std::string>("FrameworkHotfix.AppEntry", "Log");
  }

  Framework::Testing::HostTestApp app;
  std::shared_ptr<Framework::Sdk::ServiceSimulator> services;
};

TEST_F(SdkBindingsTest, ARewardedAdReportsItsStatesAndClosesWithTheReward) {
  Framework::SdkSettings::Ad settings;
  settings.AgentName = "Framework.Sdk.AdAgentIronSource";
  settings.AppId = "key";
  settings.PreLoadAdOnInitComplete = true;
  const std::vector<Framework::SdkSettings::Ad> list{settings};
  ASSERT_TRUE(Framework::Sdk::AdManager::Inst()->Init(&list, 0));
  // Lets the simulated network finish its start and load the ad ahead, as the settings ask, so
  // that it can be shown at once.
  app.RunFrames(40);
  // Both states stand before "true" because the state callback runs inside ShowRewardAd, before it
  // returns to the script.
  EXPECT_EQ(Call("ShowAd"), "DoubleCoins 5,DoubleCoins 4,true");
  app.RunFrames(62);
  // The ad closes in a later frame. The close callback comes first, with the reward, and state 7,
  // the CloseGetReward value noted by Services, follows it.
  EXPECT_EQ(Noted(), "closed true,DoubleCoins 7");
}

TEST_F(SdkBindingsTest, WithoutAnAgentTheAdClosesAtOnceAndAStateCallbackIsRequired) {
  // Init was not called, so there is no agent. The close callback runs before the call returns,
  // with no reward, and the call itself still returns true.
  EXPECT_EQ(Call("ShowAd"), "closed false,true");
  // ShowAd passes nil as the third argument and gets through, but nil for the state callback is an
  // error.
  EXPECT_THROW(Call("ShowWithoutStateCallback"), Engine::Script::ScriptError);
}

TEST_F(SdkBindingsTest, TheAnalyticsChainConstantsAndDeviceServices) {
  // The first "true" shows that a chained call hands back the very object that Inst gives, and 128
  // shows that a script can write the constant and read it back.
  EXPECT_EQ(Call("Services"), "true,2/65535,128,7,ANDROID-,true");
  EXPECT_TRUE(app.Log().Contains("AnalyticsManager.UserSet: Analytics not enabled"));
}

}  // namespace
