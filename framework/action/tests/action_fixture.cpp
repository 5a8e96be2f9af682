/*
 * Drives an action manager with frames of a chosen length: Frame runs the runtime, whose hooks
 * call the AppLoop passes in which the manager advances its actions. Probes write each call they
 * get to one journal, which tests compare in order. The journal and AppLoop outlive a fixture, so
 * the constructor clears both before it sets up the manager.
 */
#include "action_fixture.h"

#include <sstream>

#include "framework/async/app_loop.h"

ENGINE_REGISTER(ActionTest::ProbeAction, "Framework.ActionTest.ProbeAction", Framework,
                .Base<Framework::ActionBase>())
ENGINE_REGISTER(ActionTest::ProbeAction::Args, "Framework.ActionTest.ProbeAction.Args", Framework,
                .Base<Framework::ActionArgsBase>())

namespace ActionTest {

using Framework::AppLoop;
using Framework::EActionStatus;

int ProbeAction::sConstructed = 0;

std::vector<std::string>& Journal() {
  static std::vector<std::string> sJournal;
  return sJournal;
}

void ProbeAction::Args::Clear() {
  // A recycled probe must start with the same values as a new one.
  Name.clear();
  StartResult = true;
  Advances = 1;
  Result = EActionStatus::Success;
}

ProbeAction::ProbeAction() {
  CreateArgs<Args>();
  // Never reset, so tests compare differences and not totals.
  ++sConstructed;
}

bool ProbeAction::OnStart() {
  // A restarted probe counts its advances from zero again.
  mAdvances = 0;
  Journal().push_back("start " + ArgsAs<Args>().Name);
  return ArgsAs<Args>().StartResult;
}

void ProbeAction::OnStop() {
  Journal().push_back("stop " + ArgsAs<Args>().Name);
}

void ProbeAction::OnDestroy() {
  Journal().push_back("destroy " + ArgsAs<Args>().Name);
}

EActionStatus ProbeAction::OnUpdate() {
  std::ostringstream line;
  line << "update " << ArgsAs<Args>().Name << " " << ElapsedTime;
  Journal().push_back(line.str());
  // This advance is counted before the comparison: with Advances = 2 the first call answers
  // Running and the second Result.
  return ++mAdvances >= ArgsAs<Args>().Advances ? ArgsAs<Args>().Result : EActionStatus::Running;
}

ActionFixture::ActionFixture() {
  Journal().clear();
  AppLoop::Reset();
  runtime.GetTime().SetMaximumDeltaTime(2.0);  // long test frames are not clamped
  runtime.AddHook(Engine::FramePhase::FixedStep, "fixed", [] { AppLoop::InvokeFixedUpdates(); });
  runtime.AddHook(Engine::FramePhase::Update, "update", [] { AppLoop::InvokeUpdates(); });
  runtime.AddHook(Engine::FramePhase::LateUpdate, "late", [] { AppLoop::InvokeLateUpdates(); });
  manager.Init();
}

ActionFixture::~ActionFixture() {
  // Destroy would wait for a late pass, and no further frame comes.
  manager.DestroyImmediate();
  AppLoop::Reset();
}

void ActionFixture::Frame(double seconds) {
  runtime.Frame(seconds);
}

Framework::ActionHandle ActionFixture::Probe(const std::string& name, int advances,
                                             EActionStatus result,
                                             Framework::ActionHandle::Callback onComplete) {
  // Without auto-release a finished probe keeps its status for the test to read.
  auto handle = manager.CreateAction<ProbeAction>(agent, false, std::move(onComplete));
  auto args = handle.GetArgs<ProbeAction::Args>();
  args->Name = name;
  args->Advances = advances;
  args->Result = result;
  return handle;
}

}  // namespace ActionTest
