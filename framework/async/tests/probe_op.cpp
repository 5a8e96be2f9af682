/*
 * Runs the scripted side of the test operation: Create stores the script, and the hooks count
 * their calls, write to the journal if there is one and act as told.
 */
#include "probe_op.h"

ENGINE_REGISTER(AsyncTests::ProbeOp, "AsyncTests.ProbeOp", Game, .Base<Framework::AsyncOpBase>())

namespace AsyncTests {

std::shared_ptr<ProbeOp> ProbeOp::Create(std::string name, OnStart onStart, Journal* journal) {
  auto op = std::make_shared<ProbeOp>();
  op->name = std::move(name);
  op->onStart = onStart;
  op->journal = journal;
  // Comes after the assignments, so whatever Init triggers sees the configured fields.
  op->Init();
  return op;
}

void ProbeOp::OnDestroy() {
  ++destroyCalls;
  // Written before onDestroy runs, so this entry precedes any that callback adds.
  if (journal) journal->push_back("destroy " + name);
  if (onDestroy) onDestroy();
}

bool ProbeOp::OnExecute() {
  ++executeCalls;
  if (journal) journal->push_back("execute " + name);
  switch (onStart) {
    case OnStart::Succeed: Complete(value, true); return true;
    case OnStart::Fail: Complete(value, false); return true;
    case OnStart::KeepRunning: return true;
    case OnStart::Refuse: return false;
  }
  return false;
}

}  // namespace AsyncTests
