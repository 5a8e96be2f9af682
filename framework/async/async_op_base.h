#pragma once
// Root of every asynchronous operation. An operation is advanced once per frame by a queue, may
// wait for operations it depends on, ends Succeeded or Failed with a Result, and carries a logical
// reference count: when the last reference is released it destroys itself (back to its initial
// state) and releases what it depended on, which may destroy those in turn. Memory is owned by
// std::shared_ptr apart from that count, so nothing dangles whatever the counts do.
//
// Main thread only: counts and statuses are plain fields.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "framework/async/async_op_ref.h"
#include "framework/async/e_async_op_status.h"

namespace Framework {

class DestroyWalk;

class AsyncOpBase : public Engine::Object {
  ENGINE_OBJECT(AsyncOpBase)

 public:
  AsyncOpBase(const AsyncOpBase&) = delete;
  AsyncOpBase& operator=(const AsyncOpBase&) = delete;

  EAsyncOpStatus Status() const { return mStatus; }
  void SetStatus(EAsyncOpStatus status) { mStatus = status; }
  const Engine::Value& Result() const { return mResult; }
  void SetResult(Engine::Value result) { mResult = std::move(result); }

  bool Done() const { return Succeeded() || Failed(); }
  bool Executing() const { return mStatus == EAsyncOpStatus::Executing; }
  bool Succeeded() const { return mStatus == EAsyncOpStatus::Succeeded; }
  bool Failed() const { return mStatus == EAsyncOpStatus::Failed; }

  const std::vector<AsyncOpRef>& Dependencies() const { return mDependencies; }
  std::int32_t RefCount() const { return mRefCount; }

  // What the operation works on, for diagnostics; empty when there is nothing to say.
  virtual std::string Desc() const = 0;
  // From 0 to 1.
  virtual float Progress() const = 0;
  // The per-frame step; true once the operation has finished. An override does its own work and
  // then returns what this one returns.
  virtual bool Update();

  // Resets the state and calls OnInit; the static factory of each concrete class calls it.
  void Init();
  // Starts the operation from None; true unless it has failed.
  bool Execute();
  void Complete(Engine::Value result, bool success);

  // Only while the status is None; false and no change otherwise. A null operation appends an
  // empty handle. AddSubOp takes two references: one for the sub-operation list, one for the
  // dependency list.
  bool AddDependent(const std::shared_ptr<AsyncOpBase>& op);
  bool AddSubOp(const std::shared_ptr<AsyncOpBase>& op);
  // The result of the sub-operation added at `index`; null out of range or for an empty handle.
  const Engine::Value& GetSubOpResult(int index) const;

  // True once every dependency is done; `success` tells whether all of them succeeded. An empty
  // dependency handle is never done.
  bool IsDependenciesDone(bool& success) const;
  // Calls OnExecute once per life; its refusal fails the operation.
  bool ExecuteImpl();

  void Acquire() { ++mRefCount; }
  // Lowers the count, destroying the operation when it reaches 0; never below 0.
  std::int32_t Release();

  // The concrete type's full name, followed by ": " and Desc when Desc is not empty.
  std::string ToDesc() const;

 protected:
  AsyncOpBase() = default;

  // Runs only from Release at count 0: OnDestroy, then releases the dependencies and
  // sub-operations in list order, then resets the state as Init does (without OnInit). Nothing is
  // freed; the last std::shared_ptr holder drops the object. Operations whose last reference
  // goes on the way are destroyed depth first, without recursion however long the chain.
  void Destroy();

  virtual void OnInit() = 0;
  // The subclass frees what it holds; runs before the dependencies are released.
  virtual void OnDestroy() = 0;
  // Starts the operation's own work; false when it could not be started.
  virtual bool OnExecute() = 0;

 private:
  friend class DestroyWalk;

  void ResetAfterDestroy();

  EAsyncOpStatus mStatus = EAsyncOpStatus::None;
  Engine::Value mResult;
  std::int32_t mRefCount = 0;
  std::vector<AsyncOpRef> mDependencies;
  std::vector<AsyncOpRef> mSubOps;
  bool mExecuted = false;
};

}  // namespace Framework
