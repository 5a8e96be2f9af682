#pragma once
// A value that reaches one action: start, stop, release, its args and, for a composite, its
// sub-actions. Copies are independent values referring to the same action, without a version:
// after Release the holder drops every copy, since the action will serve another owner. A copy
// keeps the object's memory alive all the same, so nothing dangles. A null handle (Null) does
// nothing and reports false or null.

#include <cstdint>
#include <memory>

#include "engine/core/delegate.h"
#include "engine/core/type_builder.h"
#include "framework/action/action_base.h"

namespace Framework {

class ActionHandle {
  ENGINE_TYPE(ActionHandle)

 public:
  using Callback = Engine::Delegate<void()>;

  static const ActionHandle Null;

  ActionHandle() = default;
  // Appends onComplete to the action's completion callbacks when both are given.
  ActionHandle(std::shared_ptr<ActionBase> act, Callback onComplete);

  bool Valid() const { return mAction != nullptr; }
  // Requests the start; false for a null handle.
  bool Start() const;
  void Stop() const;
  // Removes this handle's callback from the action, requests its recycling and empties this
  // handle; other copies keep their fields.
  void Release();
  // Calls the handle's callback, then releases when the action auto-releases.
  void OnComplete();

  template <class T>
  std::shared_ptr<T> GetArgs() const {
    return mAction ? mAction->GetArgs<T>() : nullptr;
  }
  // For a composite: adds the other handle's action as a sub-action; false otherwise.
  bool AddSubAction(const ActionHandle& handle) const;
  // The composite's sub-action, or null.
  std::shared_ptr<ActionBase> GetSubAction(std::int32_t index) const;

  bool Done() const { return mAction && mAction->Done(); }
  bool Running() const { return mAction && mAction->Running(); }
  bool Success() const { return mAction && mAction->Success(); }
  bool Failure() const { return mAction && mAction->Failure(); }

  const std::shared_ptr<ActionBase>& Action() const { return mAction; }
  bool operator==(const ActionHandle& other) const { return mAction == other.mAction; }

 private:
  std::shared_ptr<ActionBase> mAction;
  Callback mOnComplete;
};

}  // namespace Framework
