/*
 * Forwards queries to the operation behind a handle, answers with fixed defaults when there is
 * none, and pairs the reference taken at construction with the one given back in Release.
 */
#include "framework/async/async_op_ref.h"

#include <utility>

#include "framework/async/async_op_base.h"

ENGINE_REGISTER(Framework::AsyncOpRef, "Framework.AsyncOpRef", Framework, )

namespace Framework {

namespace {

// Must outlive the calls, because Result and GetSubResult return a reference to it.
const Engine::Value kNullValue;

}  // namespace

const AsyncOpRef AsyncOpRef::Null;

AsyncOpRef::AsyncOpRef(std::shared_ptr<AsyncOpBase> op) : mOp(std::move(op)) {
  if (mOp) mOp->Acquire();
}

std::int32_t AsyncOpRef::Release() {
  if (!mOp) return 0;
  // Emptied before the call, which may run a destroy cascade that reaches this handle again.
  const std::shared_ptr<AsyncOpBase> op = std::exchange(mOp, nullptr);
  // The local pointer keeps the operation's memory alive until its Release has returned, even if
  // other owners let go meanwhile.
  return op->Release();
}

const Engine::Value& AsyncOpRef::Result() const {
  return mOp ? mOp->Result() : kNullValue;
}

const Engine::Value& AsyncOpRef::GetSubResult(int index) const {
  return mOp ? mOp->GetSubOpResult(index) : kNullValue;
}

float AsyncOpRef::Progress() const {
  return mOp ? mOp->Progress() : 0.0f;
}
bool AsyncOpRef::Done() const {
  return mOp && mOp->Done();
}
bool AsyncOpRef::Executing() const {
  return mOp && mOp->Executing();
}
bool AsyncOpRef::Succeeded() const {
  return mOp && mOp->Succeeded();
}
bool AsyncOpRef::Failed() const {
  return mOp && mOp->Failed();
}

std::string AsyncOpRef::Desc() const {
  return mOp ? mOp->ToDesc() : "Null";
}
std::string AsyncOpRef::ToDesc() const {
  return mOp ? mOp->ToDesc() : "NullOp";
}

}  // namespace Framework
