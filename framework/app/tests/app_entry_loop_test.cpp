/*
 * Drives the static AppEntry hooks by hand and checks how a pass treats its callbacks, how queued
 * operations follow each other and how focus reports reach the offline timer. Each test builds a
 * RootTestApp and then calls the hooks itself, so one call to Update is one pass and nothing runs
 * between calls. The callbacks write into locals of the test, and those records show order and
 * count. The operation test uses an operation that stays running until the test completes it, so
 * the state between two operations can be observed. Only the last test launches an application.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/app/app_entry.h"
#include "framework/services/local_storage.h"
#include "framework/services/offline_timer.h"
#include "framework/testing/root_test_app.h"

namespace AppTest {

// Runs until the test completes it.
class ManualOp final : public Framework::AsyncOpBase {
  ENGINE_OBJECT(ManualOp)

 public:
  static std::shared_ptr<ManualOp> Create() {
    // Init is a separate step after make_shared, so it runs on a fully built object that already
    // has an owner.
    auto op = std::make_shared<ManualOp>();
    op->Init();
    return op;
  }

  bool started = false;

  std::string Desc() const override { return {}; }
  float Progress() const override { return Done() ? 1.0f : 0.0f; }

 protected:
  void OnInit() override {}
  void OnDestroy() override {}
  // Returning true only reports a successful start. Done stays false until the test calls
  // Complete, which keeps the pipeline occupied.
  bool OnExecute() override {
    started = true;
    return true;
  }
};

}  // namespace AppTest

ENGINE_REGISTER(AppTest::ManualOp, "AppTest.ManualOp", Framework, .Base<Framework::AsyncOpBase>())

namespace {

using Framework::AppCallback;
using Framework::AppEntry;

TEST(AppEntryLoop, ChangesDuringAPassTakeEffectInTheNextPass) {
  Framework::Testing::RootTestApp app;
  std::vector<std::string> runs;
  AppCallback leaver;
  // The variable is declared first and assigned afterwards, so the lambda can capture it by
  // reference and hand the same callback to UnRegisterUpdate.
  leaver = AppCallback([&] {
    runs.push_back("leaver");
    AppEntry::UnRegisterUpdate(leaver);
  });
  AppCallback late([&] { runs.push_back("late"); });
  AppCallback adder([&] {
    runs.push_back("adder");
    // The size is 2 only in the first pass, after "leaver" and "adder". In the second pass adder's
    // own entry makes it 3, so late is registered once.
    if (runs.size() == 2) AppEntry::RegisterUpdate(late);
  });
  AppEntry::RegisterUpdate(leaver);
  AppEntry::RegisterUpdate(adder);

  AppEntry::Update();
  // Adder still gets its turn although leaver removed itself just before it, and late waits
  // although it was registered while the pass ran.
  EXPECT_EQ(runs, (std::vector<std::string>{"leaver", "adder"}));
  AppEntry::Update();
  EXPECT_EQ(runs, (std::vector<std::string>{"leaver", "adder", "adder", "late"}));
}

TEST(AppEntryLoop, ACallbackRegisteredTwiceRunsTwiceUntilOneRemoval) {
  Framework::Testing::RootTestApp app;
  int runs = 0;
  // The callback is kept in a variable because removal has to be given the registered callback; a
  // new one made from another lambda matches nothing.
  AppCallback count([&] { ++runs; });
  AppEntry::RegisterLateUpdate(count);
  AppEntry::RegisterLateUpdate(count);
  AppEntry::LateUpdate();
  EXPECT_EQ(runs, 2);
  AppEntry::UnRegisterLateUpdate(count);
  AppEntry::UnRegisterLateUpdate(AppCallback([] {}));  // not registered: nothing happens
  AppEntry::LateUpdate();
  // Two runs from the first pass plus one from the remaining registration make 3.
  EXPECT_EQ(runs, 3);
}

TEST(AppEntryLoop, FixedStepRunsTheFixedThenTheLateFixedCallbacks) {
  Framework::Testing::RootTestApp app;
  std::string order;
  // The late callback is registered before the fixed one, so "F" before "L" can only come from the
  // step itself. The update callback must leave no "U", as Update is not called.
  AppEntry::RegisterLateFixedUpdate(AppCallback([&] { order += "L"; }));
  AppEntry::RegisterFixedUpdate(AppCallback([&] { order += "F"; }));
  AppEntry::RegisterUpdate(AppCallback([&] { order += "U"; }));
  AppEntry::FixedUpdate();
  AppEntry::FixedUpdate();
  EXPECT_EQ(order, "FLFL");
}

TEST(AppEntryLoop, AFailingCallbackIsLoggedAndThePassGoesOn) {
  Framework::Testing::RootTestApp app;
  int runs = 0;
  // The throwing callback comes first, so the counter behind it reaches 2 only if both passes
  // continue after the exception.
  AppEntry::RegisterUpdate(AppCallback([] { throw std::runtime_error("boom"); }));
  AppEntry::RegisterUpdate(AppCallback([&] { ++runs; }));
  AppEntry::Update();
  AppEntry::Update();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(app.Logged("boom"));
}

TEST(AppEntryLoop, OperationsRunOneAfterAnotherInSubmissionOrder) {
  Framework::Testing::RootTestApp app;
  auto first = AppTest::ManualOp::Create();
  auto second = AppTest::ManualOp::Create();
  std::vector<std::string> completed;
  auto refFirst = AppEntry::ExecuteAsyncOp(first, [&] { completed.push_back("first"); });
  auto refSecond = AppEntry::ExecuteAsyncOp(second, [&] { completed.push_back("second"); });
  EXPECT_EQ(first->RefCount(), 2);  // the pipeline's and the handle's

  // Three passes give the second operation ample chance to start, so its flag staying false shows
  // that it waits for the first.
  for (int i = 0; i < 3; ++i) AppEntry::Update();
  EXPECT_TRUE(first->started);
  EXPECT_FALSE(second->started);

  first->Complete({}, true);
  // The loop ends as soon as the second operation starts, with at most three passes, so the test
  // does not depend on the exact pass of the hand-over.
  for (int i = 0; i < 3 && !second->started; ++i) AppEntry::Update();
  EXPECT_TRUE(second->started);
  EXPECT_EQ(completed, (std::vector<std::string>{"first"}));

  second->Complete({}, false);
  for (int i = 0; i < 3; ++i) AppEntry::Update();
  EXPECT_EQ(completed, (std::vector<std::string>{"first"}));  // no callback for a failure
  refFirst.Release();
  refSecond.Release();
}

TEST(AppEntryLoop, FocusPauseAndQuitReachTheOfflineTimer) {
  Framework::Testing::RootTestApp app;
  app.Launch();
  std::int64_t now = 1'000'000;
  // Each read of the clock moves it on by 10'000, the first giving 1'010'000, so two reads always
  // differ and the offline duration cannot come out as zero.
  Framework::OfflineTimer::Reset(Framework::OfflineTimer::Clock([&] { return now += 10'000; }));

  // Both hooks take a bool but with opposite sense: focus true means online, pause true means
  // offline.
  struct Step {
    void (*report)(bool);
    bool value;
    bool online;
  };
  const Step steps[] = {{&AppEntry::OnApplicationFocus, true, true},
                        {&AppEntry::OnApplicationFocus, false, false},
                        {&AppEntry::OnApplicationPause, true, false},  // a repeated report
                        {&AppEntry::OnApplicationPause, false, true},
                        {&AppEntry::OnApplicationFocus, true, true}};
  for (const Step& step : steps) {
    step.report(step.value);
    EXPECT_EQ(Framework::OfflineTimer::Online(), step.online);
  }
  EXPECT_GT(Framework::OfflineTimer::OfflineDuration().count(), 0);

  // The last step left the timer online, so the change to offline and the stored time come from
  // the quit.
  AppEntry::OnApplicationQuit();
  EXPECT_FALSE(Framework::OfflineTimer::Online());
  EXPECT_TRUE(Framework::LocalStorage::Contains(Framework::OfflineTimer::sKeyEnterBackgroundTime));
}

}  // namespace
