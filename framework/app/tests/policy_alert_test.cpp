/*
 * Exercises the policy dialog in a started app: its visibility, its Confirm and Cancel callbacks,
 * and the button that opens the policy page. The fixture wires three buttons before the dialog
 * wakes, and the tests then call Show and click the buttons directly. Opened addresses are read
 * back from the test app, so the page that would open can be checked by its address.
 */
#include "framework/app/policy_alert.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/app_config.h"
#include "framework/app/app_entry.h"
#include "framework/testing/root_test_app.h"

namespace {

using Framework::PolicyAlert;

// A started app whose configuration names the policy page "http://policy", and a dialog built
// under an inactive holder so that it wakes with its buttons set.
class PolicyAlertTest : public ::testing::Test {
 protected:
  // The holder is activated last, because the dialog wakes at that point and needs its three
  // buttons by then.
  PolicyAlertTest() {
    app.WriteStandardPackage();
    app.Launch();
    EXPECT_TRUE(Framework::AppEntry::Startup());
    auto holder = Engine::SceneObject::Create("Holder");
    holder->SetActive(false);
    auto object = Engine::SceneObject::Create("Policy", holder->GetTransform());
    alert = object->AddComponent<PolicyAlert>();
    alert->mConfirm = Button(*object, "Confirm");
    alert->mCancel = Button(*object, "Cancel");
    alert->mPolicy = Button(*object, "Policy");
    holder->SetActive(true);
  }

  static std::shared_ptr<Engine::Button> Button(Engine::SceneObject& parent,
                                                const std::string& name) {
    return Engine::SceneObject::Create(name, parent.GetTransform())->AddComponent<Engine::Button>();
  }
  static bool Visible(const Engine::Component& component) {
    return component.GetSceneObject()->IsActiveInHierarchy();
  }
  static void Click(Engine::Button& button) { button.OnPointerClick({}); }

  PolicyAlert::Callback Count(int& counter) {
    // Holds a reference to the test's local counter, so the callback must not run after the test
    // body has ended.
    return [&counter] { ++counter; };
  }

  Framework::Testing::RootTestApp app;
  std::shared_ptr<PolicyAlert> alert;
};

// Cancel has no callback and is hidden, while the policy button has none to be given and is shown
// regardless.
TEST_F(PolicyAlertTest, IsHiddenUntilShownAndShowsTheButtonsWithCallbacks) {
  EXPECT_FALSE(alert->GetSceneObject()->IsActiveSelf());

  int confirmed = 0;
  alert->Show(Count(confirmed), {});
  EXPECT_TRUE(Visible(*alert));
  EXPECT_TRUE(Visible(*alert->mConfirm));
  EXPECT_FALSE(Visible(*alert->mCancel));
  EXPECT_TRUE(Visible(*alert->mPolicy));
}

TEST_F(PolicyAlertTest, ConfirmKeepsTheDialogAndCancelClosesIt) {
  int confirmed = 0;
  int cancelled = 0;
  alert->Show(Count(confirmed), Count(cancelled));

  Click(*alert->mConfirm);
  Click(*alert->mConfirm);
  EXPECT_EQ(confirmed, 2);
  EXPECT_TRUE(Visible(*alert));

  Click(*alert->mCancel);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(Visible(*alert));
  // The buttons are hidden now, so the handlers are called directly. Closing has emptied both
  // callbacks, and the counts stay at 2 and 1.
  alert->OnConfirm();
  alert->OnCancel();
  EXPECT_EQ(confirmed, 2);
  EXPECT_EQ(cancelled, 1);
}

TEST_F(PolicyAlertTest, PolicyButtonOpensTheConfiguredPageAndLeavesTheDialogOpen) {
  int confirmed = 0;
  // Both callbacks share one counter, so a single 0 at the end shows that neither of them ran.
  alert->Show(Count(confirmed), Count(confirmed));
  Click(*alert->mPolicy);
  EXPECT_EQ(app.App().OpenedUrls(), std::vector<std::string>{"http://policy"});
  EXPECT_TRUE(Visible(*alert));
  EXPECT_EQ(confirmed, 0);
}

TEST_F(PolicyAlertTest, PolicyButtonWithoutAnAddressOpensNothing) {
  // Replaces the configuration after startup with a default one that holds no policy address. The
  // button must look the address up when clicked, open nothing and log the name of the missing
  // setting.
  Framework::AppEntry::SetAppConfig(std::make_shared<Framework::AppConfig>());
  alert->Show({}, {});
  Click(*alert->mPolicy);
  EXPECT_TRUE(app.App().OpenedUrls().empty());
  EXPECT_TRUE(app.Logged("PolicyUrl"));
}

}  // namespace
