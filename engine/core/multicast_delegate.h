#pragma once
// An ordered list of delegates. Invoke runs over the list as it was when the call began: adding or
// removing during a call takes effect from the next call.
//
// The list is shared copy-on-write with running invocations: a call holds a reference to the list
// it started with, and a change made while any call holds it copies the list first. A steady
// Invoke therefore neither allocates nor copies delegates.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/delegate.h"

namespace Engine {

template <class Signature>
class MulticastDelegate;

template <class R, class... Args>
class MulticastDelegate<R(Args...)> {
 public:
  using DelegateType = Delegate<R(Args...)>;

  MulticastDelegate() = default;
  MulticastDelegate(const MulticastDelegate& other) { *this = other; }
  MulticastDelegate& operator=(const MulticastDelegate& other) {
    if (this != &other) mList = other.IsEmpty() ? nullptr : std::make_shared<List>(*other.mList);
    return *this;
  }
  MulticastDelegate(MulticastDelegate&&) noexcept = default;
  MulticastDelegate& operator=(MulticastDelegate&&) noexcept = default;

  void Add(DelegateType delegate) {
    if (!delegate) return;
    Writable().push_back(std::move(delegate));
  }

  // Removes the first delegate with the same identity; false when there is none.
  bool RemoveFirst(const DelegateType& delegate) {
    if (!mList) return false;
    auto it = std::find(mList->begin(), mList->end(), delegate);
    if (it == mList->end()) return false;
    auto index = it - mList->begin();
    List& list = Writable();
    list.erase(list.begin() + index);
    return true;
  }

  // Removes the last delegate with the same identity; false when there is none.
  bool RemoveLast(const DelegateType& delegate) {
    if (!mList) return false;
    auto it = std::find(mList->rbegin(), mList->rend(), delegate);
    if (it == mList->rend()) return false;
    auto index = mList->rend() - it - 1;
    List& list = Writable();
    list.erase(list.begin() + index);
    return true;
  }

  // Removes every delegate with the same identity; returns how many went.
  std::size_t RemoveAll(const DelegateType& delegate) {
    if (!mList) return 0;
    auto count = static_cast<std::size_t>(std::count(mList->begin(), mList->end(), delegate));
    if (count == 0) return 0;
    List& list = Writable();
    list.erase(std::remove(list.begin(), list.end(), delegate), list.end());
    return count;
  }

  bool Contains(const DelegateType& delegate) const {
    return mList && std::find(mList->begin(), mList->end(), delegate) != mList->end();
  }

  void Clear() {
    if (mList.use_count() > 1) {
      mList = nullptr;
    } else if (mList) {
      mList->clear();
    }
  }

  std::size_t Count() const { return mList ? mList->size() : 0; }
  bool IsEmpty() const { return Count() == 0; }
  const DelegateType& operator[](std::size_t index) const { return (*mList)[index]; }

  // Calls every delegate in order with the same arguments. An exception from a delegate ends
  // the call and reaches the caller, as in a plain loop.
  void Invoke(const Args&... args) const {
    if (!mList) return;
    std::shared_ptr<const List> snapshot = mList;
    for (const DelegateType& delegate : *snapshot) delegate(args...);
  }
  void operator()(const Args&... args) const { Invoke(args...); }

  // Hands every delegate in order to `call`, over the list as Invoke sees it, so that the
  // caller decides what a delegate that throws does to the rest of the call.
  template <class Call>
  void ForEach(Call&& call) const {
    if (!mList) return;
    std::shared_ptr<const List> snapshot = mList;
    for (const DelegateType& delegate : *snapshot) call(delegate);
  }

 private:
  using List = std::vector<DelegateType>;

  List& Writable() {
    if (!mList) {
      mList = std::make_shared<List>();
    } else if (mList.use_count() > 1) {
      mList = std::make_shared<List>(*mList);
    }
    return *mList;
  }

  std::shared_ptr<List> mList;
};

}  // namespace Engine
