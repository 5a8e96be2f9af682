#include "framework/async/async_op_base.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

ENGINE_REGISTER(Framework::AsyncOpBase, "Framework.AsyncOpBase", Framework, .Base<Engine::Object>())

namespace Framework {

namespace {

// GetSubOpResult returns a reference, so its null result needs an object that outlives the call.
const Engine::Value kNullValue;

}  // namespace

// The cascade of a last release, walked on a stack of its own rather than the call stack, so
// that a chain of any length is destroyed without recursion: an operation whose last reference
// goes while the walk releases a handle joins the walk on top, which keeps the depth-first,
// list-order sequence that recursion gives. Releases from OnDestroy are the subclass's own code
// and start a walk of their own.
class DestroyWalk {
 public:
  explicit DestroyWalk(AsyncOpBase& op) { Push(op); }

  // The walk that the handle being released belongs to, if any.
  static DestroyWalk* Joinable() { return sReleasing; }

  void Push(AsyncOpBase& op) {
    mFrames.push_back({&op, op.weak_from_this().lock(), {}, 0, Stage::Start});
  }

  void Run() {
    while (!mFrames.empty()) {
      Frame& top = mFrames.back();
      if (top.stage == Stage::Start) {
        top.op->OnDestroy();
        top.handles = std::exchange(top.op->mDependencies, {});
        top.stage = Stage::Dependencies;
      } else if (top.next < top.handles.size()) {
        ReleaseNext(top);
      } else if (top.stage == Stage::Dependencies) {
        top.handles = std::exchange(top.op->mSubOps, {});
        top.next = 0;
        top.stage = Stage::SubOps;
      } else {
        top.op->ResetAfterDestroy();
        mFrames.pop_back();
      }
    }
  }

 private:
  enum class Stage { Start, Dependencies, SubOps };
  struct Frame {
    AsyncOpBase* op;
    std::shared_ptr<Engine::Object> keepAlive;  // the cascade may drop the last owner
    std::vector<AsyncOpRef> handles;  // taken out first: a release may add to the op's list
    std::size_t next;
    Stage stage;
  };

  // May push a frame, which moves `top`.
  void ReleaseNext(Frame& top) {
    AsyncOpRef handle = std::move(top.handles[top.next++]);
    DestroyWalk* outer = std::exchange(sReleasing, this);
    handle.Release();
    sReleasing = outer;
  }

  static inline DestroyWalk* sReleasing = nullptr;
  std::vector<Frame> mFrames;
};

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
  if (DestroyWalk* walk = DestroyWalk::Joinable()) {
    walk->Push(*this);
    return;
  }
  DestroyWalk walk(*this);
  walk.Run();
}

void AsyncOpBase::ResetAfterDestroy() {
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
