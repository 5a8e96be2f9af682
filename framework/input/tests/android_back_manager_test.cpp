/*
 * Drives the back-key stack through a real frame loop: the fixture hooks the manager's Update into
 * the runtime, a simulated press runs two frames, and handlers write their names into a list that
 * the tests take and compare. The manager's state is static, so it outlives a test. The fixture
 * clears the stack at both ends, but the handle counter runs on, which is why expected handles are
 * written relative to the first one a test receives.
 */
#include "framework/input/android_back_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/runtime.h"
#include "framework/core/framework_exception.h"

using Framework::AndroidBackAction;
using Framework::AndroidBackManager;
using Lines = std::vector<std::string>;

namespace {

// The manager stepped once per frame after input is read, as the application root does.
class AndroidBackTest : public ::testing::Test {
 protected:
  // Init enables handling and empties the static stack before the hook can run it. It does not
  // reset the handle counter.
  AndroidBackTest() {
    AndroidBackManager::Init();
    runtime.AddHook(Engine::FramePhase::Update, "back key", [] { AndroidBackManager::Update(); });
  }
  ~AndroidBackTest() override { AndroidBackManager::Destroy(); }

  // The key-up frame matters: without it Escape would stay held, and a second press would not
  // count as going down again.
  void PressBack() {
    runtime.GetInput().QueueKeyDown(Engine::KeyCode::Escape);
    runtime.Frame(1.0 / 60.0);
    runtime.GetInput().QueueKeyUp(Engine::KeyCode::Escape);
    runtime.Frame(1.0 / 60.0);
  }

  // The callback captures the fixture, so it must not run once the fixture is gone. Destroy drops
  // the stack's references before the members die.
  std::shared_ptr<AndroidBackAction> Handler(const std::string& name) {
    return std::make_shared<AndroidBackAction>([this, name] { calls.push_back(name); });
  }

  // Moving the vector out leaves the member empty, so the next check sees only the calls made
  // since this one.
  Lines TakeCalls() { return std::move(calls); }

  Engine::Runtime runtime{1};
  Lines calls;
};

TEST_F(AndroidBackTest, TheBackKeyActsOnTheHandlerRegisteredLast) {
  auto a = Handler("A");
  auto b = Handler("B");
  const int first = AndroidBackManager::RegisterAction(a);
  EXPECT_EQ(AndroidBackManager::RegisterAction(b), first + 1);
  EXPECT_EQ(b->HandleIndex(), first + 1);

  PressBack();
  EXPECT_EQ(TakeCalls(), Lines{"B"});

  // Held down over several frames it acts once.
  runtime.GetInput().QueueKeyDown(Engine::KeyCode::Escape);
  // GetKeyDown reports only the frame in which the key goes down, so the second and third frames
  // add no call.
  for (int i = 0; i < 3; ++i) runtime.Frame(1.0 / 60.0);
  runtime.GetInput().QueueKeyUp(Engine::KeyCode::Escape);
  runtime.Frame(1.0 / 60.0);
  EXPECT_EQ(TakeCalls(), Lines{"B"});

  // Only first and first + 1 are on the stack, so this handle matches nothing and B stays on top.
  AndroidBackManager::UnRegisterActionForHandle(first + 99);
  PressBack();
  EXPECT_EQ(TakeCalls(), Lines{"B"});

  AndroidBackManager::UnRegisterActionForHandle(first + 1);
  PressBack();
  EXPECT_EQ(TakeCalls(), Lines{"A"});

  AndroidBackManager::UnRegisterActionForHandle(first);
  PressBack();
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(AndroidBackTest, ADisabledTopHandlerOrADisabledManagerSwallowsTheKey) {
  AndroidBackManager::RegisterAction(Handler("A"));
  auto b = Handler("B");
  AndroidBackManager::RegisterAction(b);

  // Update looks only at the top entry. It returns on the disabled B and never falls through to A.
  b->Enable = false;
  PressBack();
  EXPECT_TRUE(TakeCalls().empty());

  auto silent = std::make_shared<AndroidBackAction>();  // enabled, with no action
  AndroidBackManager::RegisterAction(silent);
  // An empty action ends Update just as a disabled handler does, so A at the bottom still hears
  // nothing.
  PressBack();
  EXPECT_TRUE(TakeCalls().empty());
  AndroidBackManager::UnRegisterActionForHandle(silent->HandleIndex());

  b->Enable = true;
  // The manager's own switch is separate from the handlers' flags and leaves the stack alone, so B
  // answers again after Enable.
  AndroidBackManager::Disable();
  PressBack();
  EXPECT_TRUE(TakeCalls().empty());
  AndroidBackManager::Enable();
  PressBack();
  EXPECT_EQ(TakeCalls(), Lines{"B"});
}

TEST_F(AndroidBackTest, HandlesAreNeverGivenOutTwiceAcrossClearAndInit) {
  auto alert = Handler("alert");
  const int alertHandle = AndroidBackManager::RegisterAction(alert);
  AndroidBackManager::RegisterAction(Handler("B"));
  AndroidBackManager::Clear();
  PressBack();
  EXPECT_TRUE(TakeCalls().empty());

  // The alert closes after the Clear, with the handle it was given before it.
  const int screen = AndroidBackManager::RegisterAction(Handler("screen"));
  // If alertHandle is 5, B took 6 and the screen gets 7. A counter restarted by Clear would give
  // 1.
  EXPECT_GT(screen, alertHandle + 1);
  AndroidBackManager::UnRegisterActionForHandle(alertHandle);
  PressBack();
  EXPECT_EQ(TakeCalls(), Lines{"screen"});

  // Disabling first shows that Init enables again, since D could not answer the later press
  // otherwise.
  AndroidBackManager::Disable();
  AndroidBackManager::Init();  // enables and clears
  const int afterInit = AndroidBackManager::RegisterAction(Handler("D"));
  EXPECT_EQ(afterInit, screen + 1);
  AndroidBackManager::UnRegisterActionForHandle(screen);
  PressBack();
  EXPECT_EQ(TakeCalls(), Lines{"D"});

  EXPECT_THROW(AndroidBackManager::RegisterAction(nullptr), Framework::FrameworkException);
  // The null check comes before the counter is raised, so the refused call uses up no handle.
  EXPECT_EQ(AndroidBackManager::RegisterAction(Handler("E")), afterInit + 1);
}

TEST_F(AndroidBackTest, AHandlerRegisteredTwiceAnswersOnlyToItsSecondHandle) {
  auto a = Handler("A");
  const int below = AndroidBackManager::RegisterAction(Handler("below"));
  EXPECT_EQ(AndroidBackManager::RegisterAction(a), below + 1);
  // Both entries point to the same object, which stores one handle, so below + 2 overwrites below
  // + 1 for both.
  EXPECT_EQ(AndroidBackManager::RegisterAction(a), below + 2);

  AndroidBackManager::UnRegisterActionForHandle(below + 1);  // no longer its handle
  PressBack();
  EXPECT_EQ(TakeCalls(), Lines{"A"});

  // The search runs from the bottom, so the lower entry goes first and the stack shrinks from
  // below, A, A to below, A.
  AndroidBackManager::UnRegisterActionForHandle(below + 2);  // removes the first of the two
  PressBack();
  EXPECT_EQ(TakeCalls(), Lines{"A"});
  AndroidBackManager::UnRegisterActionForHandle(below + 2);
  PressBack();
  EXPECT_EQ(TakeCalls(), Lines{"below"});
}

TEST_F(AndroidBackTest, AnActionMayUnregisterOrReplaceItselfWhileItRuns) {
  AndroidBackManager::RegisterAction(Handler("below"));
  auto dialog = std::make_shared<AndroidBackAction>();
  // Captures a raw pointer because a shared one, stored in the handler's own action, would keep
  // the handler alive for good.
  dialog->Action = [this, dialog = dialog.get()] {
    dialog->Action = nullptr;  // destroys the running callback's original
    // Update still holds its own copies of the handler and the callback, so the captures stay
    // valid for the line after this one.
    AndroidBackManager::UnRegisterActionForHandle(dialog->HandleIndex());
    calls.push_back("closed");
  };
  AndroidBackManager::RegisterAction(dialog);
  PressBack();
  PressBack();
  EXPECT_EQ(TakeCalls(), (Lines{"closed", "below"}));
}

}  // namespace
