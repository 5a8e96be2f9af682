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
  Name.clear();
  StartResult = true;
  Advances = 1;
  Result = EActionStatus::Success;
}

ProbeAction::ProbeAction() : mTypedArgs(CreateArgs<Args>()) {
  ++sConstructed;
}

bool ProbeAction::OnStart() {
  mAdvances = 0;
  Journal().push_back("start " + mTypedArgs->Name);
  return mTypedArgs->StartResult;
}

void ProbeAction::OnStop() {
  Journal().push_back("stop " + mTypedArgs->Name);
}

void ProbeAction::OnDestroy() {
  Journal().push_back("destroy " + mTypedArgs->Name);
}

EActionStatus ProbeAction::OnUpdate() {
  std::ostringstream line;
  line << "update " << mTypedArgs->Name << " " << ElapsedTime;
  Journal().push_back(line.str());
  return ++mAdvances >= mTypedArgs->Advances ? mTypedArgs->Result : EActionStatus::Running;
}

ActionFixture::ActionFixture() {
  Journal().clear();
  AppLoop::Reset();
  runtime.AddHook(Engine::FramePhase::FixedStep, "fixed", [] { AppLoop::InvokeFixedUpdates(); });
  runtime.AddHook(Engine::FramePhase::Update, "update", [] { AppLoop::InvokeUpdates(); });
  runtime.AddHook(Engine::FramePhase::LateUpdate, "late", [] { AppLoop::InvokeLateUpdates(); });
  manager.Init();
}

ActionFixture::~ActionFixture() {
  manager.DestroyImmediate();
  AppLoop::Reset();
}

void ActionFixture::Frame(double seconds) {
  runtime.Frame(seconds);
}

Framework::ActionHandle ActionFixture::Probe(const std::string& name, int advances,
                                             EActionStatus result,
                                             Framework::ActionHandle::Callback onComplete) {
  auto handle = manager.CreateAction<ProbeAction>(agent, false, std::move(onComplete));
  auto args = handle.GetArgs<ProbeAction::Args>();
  args->Name = name;
  args->Advances = advances;
  args->Result = result;
  return handle;
}

}  // namespace ActionTest
