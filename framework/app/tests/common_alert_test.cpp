/*
 * Exercises the common alert inside a started app: which parts Show makes visible, what the
 * buttons and the back key run, how the texts are set, and how references come through a template
 * or a copy. The fixture starts the app and wakes one hand-built alert; each test then drives it
 * with Show, direct button clicks or queued Escape keys and reads the result from the scene
 * objects and counters. Alerts share the static CommonAlert::Instance, so building, loading or
 * copying another one changes what it points to. Tests of the back key register the action below
 * first and call Show afterwards, so that the alert's action lies on top.
 */
#include "framework/app/common_alert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset_kind.h"
#include "engine/assets/object_template.h"
#include "engine/input/key_code.h"
#include "framework/app/app_entry.h"
#include "framework/i18n/i18n_text.h"
#include "framework/input/android_back_manager.h"
#include "framework/testing/root_test_app.h"

namespace {

using Framework::AndroidBackAction;
using Framework::AndroidBackManager;
using Framework::CommonAlert;
using Framework::I18nText;

// A started app with a string table, and an alert built under an inactive holder, so that it
// wakes with its references set, as it does from the boot scene.
class CommonAlertTest : public ::testing::Test {
 protected:
  // The string table has to be added before WritePackage, and the package written before Launch,
  // so that Startup finds the texts. EXPECT_TRUE is used because the fatal ASSERT macros cannot be
  // used in a constructor.
  CommonAlertTest() {
    app.WriteStandardPackage();
    app.AddAsset("tables.bundle", "data_table/strings.txt",
                 R"([{"Id":"title","String":"Notice"},{"Id":"greet","String":"Hi {0}"},
                     {"Id":"ok","String":"OK"},{"Id":"no","String":"No"}])");
    app.WritePackage();
    app.Launch();
    EXPECT_TRUE(Framework::AppEntry::Startup());
    alert = BuildAlert("Alert");
  }

  // Every reference must be assigned before the holder is activated, because that last step wakes
  // the alert. Here the two button texts are siblings of the buttons, whereas the template test
  // below places them under the buttons.
  std::shared_ptr<CommonAlert> BuildAlert(const std::string& name) {
    auto holder = Engine::SceneObject::Create(name + "Holder");
    holder->SetActive(false);
    auto object = Engine::SceneObject::Create(name, holder->GetTransform());
    auto made = object->AddComponent<CommonAlert>();
    made->mBgCommon = Engine::SceneObject::Create("Bg", object->GetTransform());
    made->mTitle = Child<I18nText>(*object, "Title");
    made->mDesc = Child<I18nText>(*object, "Desc");
    made->mConfirmText = Child<I18nText>(*object, "ConfirmText");
    made->mCancelText = Child<I18nText>(*object, "CancelText");
    made->mConfirm = Child<Engine::Button>(*object, "Confirm");
    made->mCancel = Child<Engine::Button>(*object, "Cancel");
    made->mClose = Child<Engine::Button>(*object, "Close");
    holder->SetActive(true);
    return made;
  }

  // The new object becomes a direct child of `parent`, so it counts as visible only while the
  // alert itself is active.
  template <class T>
  static std::shared_ptr<T> Child(Engine::SceneObject& parent, const std::string& name) {
    return Engine::SceneObject::Create(name, parent.GetTransform())->AddComponent<T>();
  }

  // Looks at the whole chain of parents: a button of a closed alert is not visible even if its own
  // flag is still set.
  static bool Visible(const Engine::Component& component) {
    return component.GetSceneObject()->IsActiveInHierarchy();
  }
  // Calls the handler directly with default event data, without the input queue, so the effect can
  // be checked without running a frame.
  static void Click(Engine::Button& button) { button.OnPointerClick({}); }

  // Press and release each get a frame of their own, so a second call is a fresh press and not a
  // key that is still held. Escape is the key code that triggers the back action.
  void PressBack() {
    app.App().GetRuntime().GetInput().QueueKeyDown(Engine::KeyCode::Escape);
    app.Frame();
    app.App().GetRuntime().GetInput().QueueKeyUp(Engine::KeyCode::Escape);
    app.Frame();
  }

  // An action below the alert's: it runs only when the alert's action is gone.
  void RegisterScreenBelow() {
    AndroidBackManager::RegisterAction(std::make_shared<AndroidBackAction>([this] { ++below; }));
  }

  // The callback refers to the test's local counter, while `alert` is a fixture member and
  // outlives the test body. It must therefore not run after the test has returned.
  CommonAlert::Callback Count(int& counter) {
    return [&counter] { ++counter; };
  }

  // Declared before `alert`, so it is destroyed after it: the fixture lets go of its alert while
  // the app still exists.
  Framework::Testing::RootTestApp app;
  std::shared_ptr<CommonAlert> alert;
  int below = 0;
};

TEST_F(CommonAlertTest, WakesHiddenAsTheInstanceAndLeavesItWhenDestroyed) {
  // The holder is active by now, so the alert has switched off its own object while waking.
  EXPECT_FALSE(alert->GetSceneObject()->IsActiveSelf());
  EXPECT_EQ(CommonAlert::Instance, alert);

  auto second = BuildAlert("Second");
  EXPECT_EQ(CommonAlert::Instance, second);
  // Destroyed at once, because the next line reads Instance without a frame in between. Instance
  // becomes null and does not fall back to the first alert, which still exists.
  second->GetSceneObject()->DestroyImmediate();
  EXPECT_EQ(CommonAlert::Instance, nullptr);
}

// An empty callback hides its button, so only Confirm remains here. The last argument switches the
// background.
TEST_F(CommonAlertTest, ShowWithOnlyConfirmShowsThatButtonAndSwallowsTheBackKey) {
  RegisterScreenBelow();
  int confirmed = 0;
  alert->Show(Count(confirmed), {}, {}, false);

  EXPECT_TRUE(Visible(*alert));
  EXPECT_TRUE(Visible(*alert->mConfirm));
  EXPECT_FALSE(Visible(*alert->mCancel));
  EXPECT_FALSE(Visible(*alert->mClose));
  EXPECT_FALSE(alert->mBgCommon->IsActiveSelf());
  // A handle other than 0 means that a back action is registered; closing sets it back to 0.
  EXPECT_NE(alert->AndroidBackHandle, 0);

  // With no close callback the key does nothing to the alert, yet it is still consumed: `below`
  // stays 0.
  PressBack();
  EXPECT_TRUE(Visible(*alert));
  EXPECT_EQ(confirmed, 0);
  EXPECT_EQ(below, 0);
}

// Only the presence of a callback decides about its button, so one counter serves all three and is
// never checked.
TEST_F(CommonAlertTest, ShowsEveryButtonWithACallbackAndTheBackground) {
  int unused = 0;
  alert->Show(Count(unused), Count(unused), Count(unused), true);
  EXPECT_TRUE(Visible(*alert->mConfirm));
  EXPECT_TRUE(Visible(*alert->mCancel));
  EXPECT_TRUE(Visible(*alert->mClose));
  EXPECT_TRUE(alert->mBgCommon->IsActiveSelf());
}

// Confirming neither closes the alert nor drops the callback, so two clicks count 1 and then 2. A
// caller that wants the alert gone has to close it.
TEST_F(CommonAlertTest, ConfirmRunsItsCallbackEachTimeAndStaysOpen) {
  int confirmed = 0;
  alert->Show(Count(confirmed), {}, {}, true);
  Click(*alert->mConfirm);
  Click(*alert->mConfirm);
  EXPECT_EQ(confirmed, 2);
  EXPECT_TRUE(Visible(*alert));
}

// Here the callback itself calls Close while the click is still being handled, so the alert has to
// cope with being closed from inside its own button handler.
TEST_F(CommonAlertTest, CancelWhoseCallbackClosesClosesOnceAndRemovesTheBackAction) {
  RegisterScreenBelow();
  int cancelled = 0;
  int closed = 0;
  alert->Show(
      {},
      [&] {
        ++cancelled;
        alert->Close();
      },
      Count(closed), true);

  Click(*alert->mCancel);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(Visible(*alert));
  EXPECT_EQ(alert->AndroidBackHandle, 0);

  // With the handle at 0 the key reaches the action below. `closed` stays 0, since neither
  // cancelling nor Close runs the close callback.
  PressBack();
  EXPECT_EQ(below, 1);
  EXPECT_EQ(closed, 0);
}

TEST_F(CommonAlertTest, BackKeyWithACloseCallbackClosesTheAlert) {
  RegisterScreenBelow();
  int closed = 0;
  int cancelled = 0;
  alert->Show({}, Count(cancelled), Count(closed), true);

  // The first press runs the close callback and hides the alert, but does not also reach the
  // action below: closed is 1 and below is 0. The second press finds the alert's action gone, so
  // below becomes 1 and closed stays 1.
  PressBack();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(Visible(*alert));
  EXPECT_EQ(below, 0);

  PressBack();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(below, 1);
}

TEST_F(CommonAlertTest, CloseButtonRunsTheCloseCallbackAndClearsTheCallbacks) {
  int closed = 0;
  int confirmed = 0;
  alert->Show(Count(confirmed), {}, Count(closed), true);
  Click(*alert->mClose);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Visible(*alert));

  // Calls the handlers directly, as the buttons are hidden now. They must accept emptied
  // callbacks: confirmed stays 0 and closed stays 1.
  alert->OnConfirm();
  alert->OnClose();
  EXPECT_EQ(confirmed, 0);
  EXPECT_EQ(closed, 1);
}

TEST_F(CommonAlertTest, ASecondShowReplacesTheCallbacksWithANewBackAction) {
  RegisterScreenBelow();
  int first = 0;
  int second = 0;
  alert->Show({}, {}, Count(first), true);
  // Copied as a number, because the second Show overwrites the field.
  const int firstHandle = alert->AndroidBackHandle;
  alert->Show({}, {}, Count(second), true);
  EXPECT_NE(alert->AndroidBackHandle, firstHandle);

  PressBack();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The earlier action went with the second Show: nothing is left to swallow the key.
  PressBack();
  EXPECT_EQ(below, 1);
}

// The texts are set before Show and must survive it. The argument fills the placeholder of the
// table text, so "Hi {0}" with "Ann" becomes "Hi Ann".
TEST_F(CommonAlertTest, StringIdSettersChainAndShowTheTableTexts) {
  alert->SetTitle("title")
      .SetContent("greet", {Engine::Value("Ann")})
      .SetConfirmText("ok")
      .SetCancelText("no");
  alert->Show({}, {}, {}, false);
  EXPECT_EQ(alert->mTitle->GetText(), "Notice");
  EXPECT_EQ(alert->mDesc->GetText(), "Hi Ann");
  EXPECT_EQ(alert->mConfirmText->GetText(), "OK");
  EXPECT_EQ(alert->mCancelText->GetText(), "No");
}

// A label is literal text: "Fixed {0}" keeps its braces and replaces the table text set just
// before. The StringId has to be emptied too, or the component would still name the table entry
// "title".
TEST_F(CommonAlertTest, LabelSettersShowTheirTextAndForgetTheStringId) {
  alert->Show({}, {}, {}, false);
  alert->SetTitle("title")
      .SetTitleLabel("Fixed {0}")
      .SetConfirmTextLabel("Yes")
      .SetCancelTextLabel("Later");
  EXPECT_EQ(alert->mTitle->GetText(), "Fixed {0}");
  EXPECT_TRUE(alert->mTitle->StringId.empty());
  EXPECT_EQ(alert->mConfirmText->GetText(), "Yes");
  EXPECT_EQ(alert->mCancelText->GetText(), "Later");
}

// One text with its arguments and the result expected on screen; empty `args` means that the text
// is to appear as written.
struct ContentLabelCase {
  const char* text;
  std::vector<Engine::Value> args;
  const char* shown;
};

TEST_F(CommonAlertTest, ContentLabelFormatsOnlyWithArguments) {
  // The second case mixes an integer and a string argument: 3 and "5" give "3 of 5".
  const std::vector<ContentLabelCase> cases = {
      {"Keep {0} and {1}", {}, "Keep {0} and {1}"},
      {"{0} of {1}", {Engine::Value(std::int64_t{3}), Engine::Value("5")}, "3 of 5"},
  };
  alert->Show({}, {}, {}, false);
  for (const auto& c : cases) {
    alert->SetContentLabel(c.text, c.args);
    EXPECT_EQ(alert->mDesc->GetText(), c.shown) << c.text;
  }
  // Placeholders without arguments are ordinary text, so the first case must not be reported as a
  // problem either.
  EXPECT_EQ(app.ProblemCount(), 0u);
}

// The one argument makes the alert try to format, and the brace that is never closed makes that
// fail. The user still sees the raw text, and the log names it.
TEST_F(CommonAlertTest, ContentLabelThatDoesNotFormatIsShownUnchangedAndLogged) {
  alert->Show({}, {}, {}, false);
  const std::vector<Engine::Value> args = {Engine::Value("x")};
  alert->SetContentLabel("Broken {0", args);
  EXPECT_EQ(alert->mDesc->GetText(), "Broken {0");
  EXPECT_TRUE(app.Logged("Broken {0"));
}

// Paths start at the alert's own object and use a slash for each level: "Confirm/Text" is the
// object Text below Confirm.
TEST_F(CommonAlertTest, ATemplateCarriesTheReferencesByPath) {
  const std::string json = R"({"name":"Alert","components":[{"$type":"Framework.CommonAlert",
      "mBgCommon":"Bg","mTitle":"Title","mDesc":"Desc","mConfirmText":"Confirm/Text",
      "mCancelText":"Cancel/Text","mConfirm":"Confirm","mCancel":"Cancel","mClose":"Close"}],
      "children":[{"name":"Bg"},
        {"name":"Title","components":[{"$type":"Framework.I18nText","StringId":"title"}]},
        {"name":"Desc","components":[{"$type":"Framework.I18nText"}]},
        {"name":"Confirm","components":[{"$type":"Engine.Button"}],
         "children":[{"name":"Text","components":[{"$type":"Framework.I18nText"}]}]},
        {"name":"Cancel","components":[{"$type":"Engine.Button"}],
         "children":[{"name":"Text","components":[{"$type":"Framework.I18nText"}]}]},
        {"name":"Close","components":[{"$type":"Engine.Button"}]}]})";
  // A view into `json`, which therefore has to stay alive and unchanged while it is decoded.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(json.data()),
                                            json.size());
  const auto decoded = Engine::ObjectTemplate::Decode({"alert.prefab", "ui.bundle", bytes});
  auto prefab = std::static_pointer_cast<Engine::ObjectTemplate>(decoded.asset);
  auto object = prefab->Instantiate();
  ASSERT_TRUE(object);
  // Instantiating woke the loaded alert, which took Instance over from the fixture's alert.
  auto loaded = CommonAlert::Instance;
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->GetSceneObject(), object.get());
  EXPECT_FALSE(object->IsActiveSelf());
  ASSERT_TRUE(loaded->mBgCommon && loaded->mDesc && loaded->mConfirmText && loaded->mCancelText);
  EXPECT_EQ(loaded->mConfirmText->GetSceneObject()->GetName(), "Text");

  int confirmed = 0;
  loaded->Show(Count(confirmed), {}, {}, true);
  // No setter was called: "Notice" comes from the StringId "title" given in the template.
  EXPECT_EQ(loaded->mTitle->GetText(), "Notice");
  Click(*loaded->mConfirm);
  EXPECT_EQ(confirmed, 1);
}

// The original is shown before it is copied, so the copy is made from an alert with a live close
// callback and must not share it.
TEST_F(CommonAlertTest, ACopyAnswersItsOwnButtons) {
  int original = 0;
  alert->Show({}, {}, Count(original), true);
  auto copyObject = Engine::SceneObject::Instantiate(*alert->GetSceneObject());
  ASSERT_TRUE(copyObject);
  auto copy = CommonAlert::Instance;
  ASSERT_NE(copy, alert);
  // The copied reference has to lead to the copy's own Close button and not to the original's.
  EXPECT_EQ(copy->mClose->GetSceneObject()->GetTransform().Parent(), &copyObject->GetTransform());

  int copied = 0;
  copy->Show({}, {}, Count(copied), true);
  // Only the copy's callback runs: copied is 1, original is 0, and the original alert stays open.
  Click(*copy->mClose);
  EXPECT_EQ(copied, 1);
  EXPECT_EQ(original, 0);
  EXPECT_TRUE(Visible(*alert));
}

}  // namespace
