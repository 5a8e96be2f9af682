// What the script reads of the root and how it uses the shared alert and the policy dialog, on
// a started app: configuration fields, the version, the settings asset, an alert shown and
// answered, the back key on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/script_compiler.h"
#include "engine/script/script_domain.h"
#include "engine/script/script_error.h"
#include "engine/ui/button.h"
#include "framework/app/app_entry.h"
#include "framework/app/common_alert.h"
#include "framework/app/policy_alert.h"
#include "framework/host/interpreter_entry.h"
#include "framework/host/script_events.h"
#include "framework/i18n/i18n_text.h"
#include "framework/testing/root_test_app.h"

namespace {

using Framework::CommonAlert;
using Framework::PolicyAlert;

// The script side of the tests, whose functions are called by name. Note turns a value into text
// and appends it to S.log; Log returns the entries joined by commas and empties the list, so each
// check sees only what happened since the previous one. The confirm functions close their dialog
// themselves, while the cancel and close functions leave that to the dialog.
const char* kGame = R"lua(local S = { log = {} }
local function Note(text) S.log[#S.log + 1] = tostring(text) end
function S.Log() local text = table.concat(S.log, ","); S.log = {}; return text end

function S.ReadConfiguration()
  local config, version, settings = Framework.AppEntry.AppConfig, Framework.AppEntry.VersionConfig,
    Framework.AppEntry.AppSettings
  Note(config.community == Framework.EPlayerCommunity.Discord)
  Note(tostring(config.ShowPolicy) .. " " .. config.PolicyUrl .. " " .. config.ChannelId .. " " .. config.AppId)
  Note(config.DataCenterServerUrl .. " " .. table.concat(config.VersionServerUrl, "|"))
  Note(version.VersionName .. " " .. version.VersionCode .. " " .. version.FullVersion)
  Note(tostring(settings.IsDebug) .. " " .. tostring(settings.SkipGuide) .. " " .. settings.AppId ..
    " " .. settings.StoreRateUsURL)
  Note(Framework.AppEntry.BuiltInVersionCode .. " " .. tostring(Framework.AppEntry.IsEditor()))
end
function S.ChangeConfiguration() Framework.AppEntry.AppConfig.AppId = "other" end

function S.AskToHarvest()
  Framework.CommonAlert.Instance:SetContent("greet", { "Ann" }):SetConfirmText("ok"):SetCancelText("no")
    :Show(function()
      Note("confirmed")
      Framework.CommonAlert.Instance:Close()
    end, function() Note("cancelled") end, function() Note("closed") end, true)
end
function S.AskOnlyToClose()
  Framework.CommonAlert.Instance:SetContentLabel("Sure {0}?", { 1 }):Show(nil, nil, function() Note("closed") end)
end
function S.AskForConsent(policy)
  policy:Show(function() Note("agreed"); policy:Close() end, function() Note("declined") end)
end
return S)lua";

// Starts an app from a freshly written package, builds an alert in the scene and loads the Lua
// script into a domain, so each test can call a script function, click a button and compare the
// log. The order in the constructor matters: the package is complete before Launch, and Startup
// comes before the script is loaded.
class AppBindingsTest : public ::testing::Test {
 protected:
  AppBindingsTest() {
    app.WriteStandardPackage();
    // The three string ids that AskToHarvest uses; "greet" has a placeholder for its argument. The
    // table is added after the standard package was written, hence the second write below.
    app.AddAsset("tables.bundle", "data_table/strings.txt",
                 R"([{"Id":"greet","String":"Hi {0}"},{"Id":"ok","String":"OK"},
                     {"Id":"no","String":"No"}])");
    app.WritePackage();
    app.Launch();
    EXPECT_TRUE(Framework::AppEntry::Startup());
    alert = BuildAlert();
    Framework::InterpreterEntry::InitInterpreter(domain);
    const std::vector<Engine::Script::ScriptSource> sources{
        {"Test.Script", "Test/Script.lua", kGame}};
    std::string error;
    // The same source is compiled in both flavours because LoadAssembly takes a stripped and a
    // debug package.
    auto stripped = Engine::Script::ScriptCompiler::Compile(
        sources, Engine::Script::PackageFlavour::Stripped, error);
    auto debug = Engine::Script::ScriptCompiler::Compile(
        sources, Engine::Script::PackageFlavour::Debug, error);
    EXPECT_TRUE(stripped && debug) << error;
    EXPECT_TRUE(domain.LoadAssembly(stripped->Serialize(nullptr), debug->Serialize(nullptr)));
  }
  // A destructor's body runs before the members are destroyed, so the script events are cleared
  // while the domain and the app still exist.
  ~AppBindingsTest() override { Framework::ScriptEvents::Clear(); }

  // The holder is inactive while the alert is put together, which keeps Awake from running before
  // the buttons are set. Activating the holder then wakes the alert, which connects its buttons,
  // becomes Instance and hides itself.
  std::shared_ptr<CommonAlert> BuildAlert() {
    auto holder = Engine::SceneObject::Create("AlertHolder");
    holder->SetActive(false);
    auto object = Engine::SceneObject::Create("Alert", holder->GetTransform());
    auto made = object->AddComponent<CommonAlert>();
    made->mBgCommon = Engine::SceneObject::Create("Bg", object->GetTransform());
    made->mTitle = Child<Framework::I18nText>(*object, "Title");
    made->mDesc = Child<Framework::I18nText>(*object, "Desc");
    made->mConfirmText = Child<Framework::I18nText>(*object, "ConfirmText");
    made->mCancelText = Child<Framework::I18nText>(*object, "CancelText");
    made->mConfirm = Child<Engine::Button>(*object, "Confirm");
    made->mCancel = Child<Engine::Button>(*object, "Cancel");
    made->mClose = Child<Engine::Button>(*object, "Close");
    holder->SetActive(true);
    return made;
  }
  template <class T>
  static std::shared_ptr<T> Child(Engine::SceneObject& parent, const std::string& name) {
    return Engine::SceneObject::Create(name, parent.GetTransform())->AddComponent<T>();
  }
  // Takes the parents into account: a button of a hidden alert is not visible even if its own flag
  // is on.
  static bool Visible(const Engine::Component& component) {
    return component.GetSceneObject()->IsActiveInHierarchy();
  }
  // Calls the button's handler directly with a default event, without going through the input
  // queue as PressBack does.
  static void Click(Engine::Button& button) { button.OnPointerClick({}); }
  // Escape plays the part of the back key. Press and release get a frame each, so the key is up
  // again when the helper returns.
  void PressBack() {
    app.App().GetRuntime().GetInput().QueueKeyDown(Engine::KeyCode::Escape);
    app.Frame();
    app.App().GetRuntime().GetInput().QueueKeyUp(Engine::KeyCode::Escape);
    app.Frame();
  }

  // R comes first and defaults to void: Call("AskToHarvest") needs no template argument, while
  // Call<std::string>("Log") names its result.
  template <class R = void, class... A>
  R Call(const char* function, A&&... args) {
    return domain.CallStatic<R>("Test.Script", function, std::forward<A>(args)...);
  }

  // Declared first and so destroyed last, after the domain and the alert reference.
  Framework::Testing::RootTestApp app;
  std::shared_ptr<CommonAlert> alert;
  Engine::Script::ScriptDomain domain;
};

}  // namespace

TEST_F(AppBindingsTest, TheScriptReadsTheConfigurationTheVersionAndTheSettings) {
  Call("ReadConfiguration");
  EXPECT_EQ(Call<std::string>("Log"),
            "true,true http://policy google idle,"
            "http://127.0.0.1:1/game http://v1|http://v2,1.0.3 12 1.0.3.12,"
            "true false settings-app market://idle,12 false");
  // The script may read the configuration but not write to it: the assignment to AppId raises an
  // error.
  EXPECT_THROW(Call("ChangeConfiguration"), Engine::Script::ScriptError);
}

TEST_F(AppBindingsTest, AnAlertIsShownWithTheScriptsTextsAndAnswered) {
  Call("AskToHarvest");
  EXPECT_TRUE(Visible(*alert));
  EXPECT_TRUE(alert->mBgCommon->IsActiveSelf());
  EXPECT_EQ(alert->mDesc->GetText(), "Hi Ann");
  EXPECT_EQ(alert->mConfirmText->GetText(), "OK");
  EXPECT_EQ(alert->mCancelText->GetText(), "No");
  // OnConfirm does not hide the alert; it disappears because the script's confirm function calls
  // Close.
  Click(*alert->mConfirm);
  EXPECT_EQ(Call<std::string>("Log"), "confirmed");
  EXPECT_FALSE(Visible(*alert));

  // Shows the same alert again, which also checks that one click gives one note and that nothing
  // of the first round is left over.
  Call("AskToHarvest");
  Click(*alert->mCancel);
  EXPECT_EQ(Call<std::string>("Log"), "cancelled");
  EXPECT_FALSE(Visible(*alert));

  Call("AskOnlyToClose");
  EXPECT_EQ(alert->mDesc->GetText(), "Sure 1?");
  EXPECT_FALSE(Visible(*alert->mConfirm));
  // The script left out the last argument of Show, and the background stays off.
  EXPECT_FALSE(alert->mBgCommon->IsActiveSelf());
  // Only a close callback was given, so the back key takes the path of the close button: the
  // callback runs, then the alert hides.
  PressBack();
  EXPECT_EQ(Call<std::string>("Log"), "closed");
  EXPECT_FALSE(Visible(*alert));
}

TEST_F(AppBindingsTest, ThePolicyDialogIsShownAndAnsweredByTheScript) {
  auto holder = Engine::SceneObject::Create("PolicyHolder");
  // Inactive for the same reason as in BuildAlert: Awake has to find the buttons already set.
  holder->SetActive(false);
  auto object = Engine::SceneObject::Create("Policy", holder->GetTransform());
  auto policy = object->AddComponent<PolicyAlert>();
  policy->mConfirm = Child<Engine::Button>(*object, "Confirm");
  policy->mCancel = Child<Engine::Button>(*object, "Cancel");
  policy->mPolicy = Child<Engine::Button>(*object, "Policy");
  holder->SetActive(true);

  // The dialog itself is passed to the script, whose confirm function keeps it and closes it
  // through that reference.
  Call("AskForConsent", policy);
  EXPECT_TRUE(Visible(*policy));
  Click(*policy->mConfirm);
  EXPECT_EQ(Call<std::string>("Log"), "agreed");
  EXPECT_FALSE(Visible(*policy));
}
