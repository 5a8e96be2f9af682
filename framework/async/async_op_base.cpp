/*
 * Implements the life of an operation: Execute moves it from None to Executing, Update waits for
 * its dependencies and then starts the work once, and Complete stores the outcome. Releasing the
 * last reference leads to Destroy, which lets go of the dependencies and returns the operation to
 * None.
 */
#include "framework/async/async_op_base.h"

#include <utility>

ENGINE_REGISTER(Framework::AsyncOpBase, "Framework.AsyncOpBase", Framework, .Base<Engine::Object>())

namespace Framework {

namespace {

// GetSubOpResult returns a reference, so its null result needs an object that outlives the call.
const Engine::Value kNullValue;

// The list is taken out first: a release may run code that adds to this very list.
void ReleaseAll(std::vector<AsyncOpRef>& handles) {
  std::vector<AsyncOpRef> taken = std::exchange(handles, {});
  for (AsyncOpRef& handle : taken) handle.Release();
}

}  // namespace

// Any status other than Executing counts as finished, including None. Once the dependencies are
// done, a failed one fails this operation without OnExecute being called. Otherwise the first call
// starts the work and later calls only look at the status, which OnExecute may already have
// settled through Complete.
bool AsyncOpBase::Update() {
  if (mStatus != EAsyncOpStatus::Executing) return true;
  bool success = true;
  if (!IsDependenciesDone(success)) return false;
  if (success && ExecuteImpl()) return mStatus != EAsyncOpStatus::Executing;
  mResult = nullptr;
  mStatus = EAsyncOpStatus::Failed;
  return true;
}

// Sets the count to 0 without releasing anything, so it belongs before the first handle is taken.
void AsyncOpBase::Init() {
  mRefCount = 0;
  mStatus = EAsyncOpStatus::None;
  mExecuted = false;
  OnInit();
}

bool AsyncOpBase::Execute() {
  switch (mStatus) {
    case EAsyncOpStatus::None: mStatus = EAsyncOpStatus::Executing; return true;
    case EAsyncOpStatus::Executing:
    case EAsyncOpStatus::Succeeded: return true;
    case EAsyncOpStatus::Failed: return false;
  }
  return false;
}

void AsyncOpBase::Complete(Engine::Value result, bool success) {
  mResult = std::move(result);
  mStatus = success ? EAsyncOpStatus::Succeeded : EAsyncOpStatus::Failed;
}

bool AsyncOpBase::AddDependent(const std::shared_ptr<AsyncOpBase>& op) {
  if (mStatus != EAsyncOpStatus::None) return false;
  mDependencies.emplace_back(op);
  return true;
}

bool AsyncOpBase::AddSubOp(const std::shared_ptr<AsyncOpBase>& op) {
  if (mStatus != EAsyncOpStatus::None) return false;
  mSubOps.emplace_back(op);
  return AddDependent(op);
}

const Engine::Value& AsyncOpBase::GetSubOpResult(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= mSubOps.size()) return kNullValue;
  return mSubOps[static_cast<std::size_t>(index)].Result();
}

// One failed dependency does not end the wait: the answer stays false until the others are done
// too, and success means something only when true is returned.
bool AsyncOpBase::IsDependenciesDone(bool& success) const {
  success = true;
  for (const AsyncOpRef& dependency : mDependencies) {
    if (!dependency.Done()) return false;
    if (dependency.Failed()) success = false;
  }
  return true;
}

bool AsyncOpBase::ExecuteImpl() {
  if (mExecuted) return true;
  if (!OnExecute()) {
    mStatus = EAsyncOpStatus::Failed;
    return false;
  }
  mExecuted = true;
  return true;
}

std::int32_t AsyncOpBase::Release() {
  --mRefCount;
  // A surplus release takes the count from 0 to -1 and is put back to 0, so Destroy does not run a
  // second time.
  if (mRefCount < 0) {
    mRefCount = 0;
    return 0;
  }
  if (mRefCount == 0) {
    Destroy();
    return 0;
  }
  return mRefCount;
}

void AsyncOpBase::Destroy() {
  // The cascade may drop the last std::shared_ptr that reaches this object.
  const auto keepAlive = weak_from_this().lock();
  // Runs while the result and the handles are still in place, so the subclass can use them. A
  // sub-operation sits in both lists: with no other holder its count goes from 2 to 1 in the first
  // release and to 0 in the second.
  OnDestroy();
  ReleaseAll(mDependencies);
  ReleaseAll(mSubOps);
  mStatus = EAsyncOpStatus::None;
  mResult = nullptr;
  mRefCount = 0;
  mExecuted = false;
}

std::string AsyncOpBase::ToDesc() const {
  const std::string& typeName = GetType().FullName();
  std::string desc = Desc();
  if (desc.empty()) return typeName;
  return typeName + ": " + desc;
}

}  // namespace Framework
